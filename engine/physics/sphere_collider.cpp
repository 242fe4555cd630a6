/*
 * Presents a sphere as a capsule whose only nonzero extent is its radius.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/physics/detail/shape.h"

namespace engine {

SphereCollider::SphereCollider(float sphereRadius, const Vec3& sphereCenter)
    : radius(sphereRadius) {
    center = sphereCenter;
}

void SphereCollider::BuildShape(detail::Shape& out) const {
    const Vec3 s = AbsoluteScale();
    // A sphere cannot stretch along one axis, so the largest scale wins: radius 0.5 at scale (1,
    // 3, 2) gives 1.5. A negative radius counts as positive.
    const float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    out = detail::MakeCapsuleShape({WorldCenter(), 0.0f, r});
}

void SphereCollider::Describe(nlohmann::json& out) const {
    Collider::Describe(out);
    out["radius"] = radius;
}

}  // namespace engine
