#pragma once

#include "engine/physics/detail/shape.h"

namespace engine::detail {

// Exact tests between vertical capsules (spheres included) and boxes turned about y. Every
// capsule test reduces to a point against the other shape grown by the capsule: its base point
// against the target stretched down by the capsule's length and rounded by its radius.

// How a capsule's core segment (its radius left out) lies against a shape.
struct Contact {
    float distance = 0.0f;  // core to surface; negative when the core is inside
    Vec3 normal{0.0f};      // unit, from the shape towards the capsule
    Vec3 point{0.0f};       // nearest point on the shape's surface
};

Contact CapsuleContact(const Capsule& capsule, const Shape& target);

// Touching surfaces do not overlap.
bool Overlap(const Shape& a, const Shape& b);

// Whether `a`, moving by `motion` against a resting `b`, touches it at any time of the move,
// start and end included.
bool SweptOverlap(const Shape& a, const Vec3& motion, const Shape& b);

// The first fraction t in [0, 1] of `motion` at which the capsule touches `target`. False when
// it never does or already touches at the start.
bool SweepCapsule(const Capsule& capsule, const Vec3& motion, const Shape& target, float& t);

// A ray from outside the shape; a ray that starts inside does not see it. `direction` is unit.
bool RaycastShape(const Vec3& origin, const Vec3& direction, float maxDistance, const Shape& shape,
                  float& distance, Vec3& normal);

// Whether the ray's stretch [0, maxDistance] crosses the box (the origin may lie inside).
bool RayHitsAabb(const Vec3& origin, const Vec3& direction, float maxDistance, const Aabb& box);

}  // namespace engine::detail
