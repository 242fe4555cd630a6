#pragma once

#include <cmath>
#include <limits>
#include <utility>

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
// CapsuleContact(capsule, target).distance, to the bit, for callers that need nothing else.
float CapsuleDistance(const Capsule& capsule, const Shape& target);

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

// RayHitsAabb for one ray against many boxes, with the ray's share of the work done once: the
// very same answers.
class RayAabbTest {
public:
    RayAabbTest(const Vec3& origin, const Vec3& direction) : origin_(origin) {
        for (int i = 0; i < 3; ++i) {
            flat_[i] = std::abs(direction[i]) < 1e-20f;
            inverse_[i] = flat_[i] ? 0.0f : 1.0f / direction[i];
        }
    }

    bool Hits(const Aabb& box, float maxDistance) const {
        float tEnter = 0.0f;
        return Crosses(box, tEnter) && tEnter <= maxDistance;
    }
    // Where the ray enters a box it hits: Hits(box, d) holds just for d at least this.
    float Entry(const Aabb& box) const {
        float tEnter = 0.0f;
        Crosses(box, tEnter);
        return tEnter;
    }

private:
    // The slabs of the box along the ray, up to the distance check.
    bool Crosses(const Aabb& box, float& tEnter) const {
        const Vec3 c = 0.5f * (box.min + box.max);
        const Vec3 h = 0.5f * (box.max - box.min);
        const Vec3 o = origin_ - c;
        tEnter = -std::numeric_limits<float>::infinity();
        float tExit = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            if (flat_[i]) {
                if (std::abs(o[i]) > h[i]) {
                    return false;
                }
                continue;
            }
            float t1 = (-h[i] - o[i]) * inverse_[i];
            float t2 = (h[i] - o[i]) * inverse_[i];
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            if (t1 > tEnter) {
                tEnter = t1;
            }
            tExit = std::min(tExit, t2);
            if (tEnter > tExit) {
                return false;
            }
        }
        return tExit >= 0.0f;
    }

    Vec3 origin_;
    float inverse_[3];
    bool flat_[3];
};

}  // namespace engine::detail
