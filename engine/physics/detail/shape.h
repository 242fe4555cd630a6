#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine::detail {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
inline Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
inline Aabb Inflate(const Aabb& a, float r) {
    return {a.min - Vec3(r), a.max + Vec3(r)};
}

// A vertical capsule: every point within `radius` of the segment from `base` up by `length`.
// A sphere is a capsule of length 0.
struct Capsule {
    Vec3 base{0.0f};
    float length = 0.0f;
    float radius = 0.0f;

    Vec3 Top() const { return {base.x, base.y + length, base.z}; }
};

// A box turned about the world y axis; a positive turn takes +z towards +x.
struct Box {
    Vec3 center{0.0f};
    Vec3 half{0.5f};
    float cosYaw = 1.0f;
    float sinYaw = 0.0f;

    Vec3 ToLocalDir(const Vec3& d) const {
        return {d.x * cosYaw - d.z * sinYaw, d.y, d.x * sinYaw + d.z * cosYaw};
    }
    Vec3 ToWorldDir(const Vec3& d) const {
        return {d.x * cosYaw + d.z * sinYaw, d.y, d.z * cosYaw - d.x * sinYaw};
    }
    // Relative to the centre, in the box's axes.
    Vec3 ToLocal(const Vec3& p) const { return ToLocalDir(p - center); }
    Vec3 ToWorld(const Vec3& local) const { return center + ToWorldDir(local); }
};

enum class ShapeKind : uint8_t { Capsule, Box };

struct Shape {
    ShapeKind kind = ShapeKind::Capsule;
    Capsule capsule;
    Box box;
};

inline Shape MakeCapsuleShape(const Capsule& c) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.capsule = c;
    return s;
}
inline Shape MakeBoxShape(const Box& b) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.box = b;
    return s;
}

// A capsule from its centre, radius and full height (ends included); shorter than its
// width it is a sphere.
inline Capsule CapsuleFromCenter(const Vec3& center, float radius, float height) {
    const float length = glm::max(0.0f, height - 2.0f * radius);
    return {center - Vec3(0.0f, 0.5f * length, 0.0f), length, radius};
}

inline Aabb CapsuleBounds(const Capsule& c) {
    const Vec3 r(c.radius);
    return {c.base - r, c.Top() + r};
}

inline Aabb ShapeBounds(const Shape& s) {
    if (s.kind == ShapeKind::Capsule) {
        return CapsuleBounds(s.capsule);
    }
    const Box& b = s.box;
    const float c = glm::abs(b.cosYaw);
    const float n = glm::abs(b.sinYaw);
    const Vec3 e(c * b.half.x + n * b.half.z, b.half.y, n * b.half.x + c * b.half.z);
    return {b.center - e, b.center + e};
}

inline Shape Translated(Shape s, const Vec3& d) {
    s.capsule.base += d;
    s.box.center += d;
    return s;
}

}  // namespace engine::detail
