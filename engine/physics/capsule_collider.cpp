/*
 * Builds an upright world-space capsule from local settings and the transform's scale; Describe
 * reports those settings unscaled.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/physics/detail/shape.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float capsuleRadius, float capsuleHeight,
                                 const Vec3& capsuleCenter)
    : radius(capsuleRadius), height(capsuleHeight) {
    center = capsuleCenter;
}

void CapsuleCollider::BuildShape(detail::Shape& out) const {
    const Vec3 s = AbsoluteScale();
    // The cross-section must stay round, so the larger horizontal scale wins: radius 0.5 under
    // scale (2, 1, 3) becomes 1.5.
    const float r = std::abs(radius) * std::max(s.x, s.z);
    out = detail::MakeCapsuleShape(
        detail::CapsuleFromCenter(WorldCenter(), r, std::abs(height) * s.y));
}

void CapsuleCollider::Describe(nlohmann::json& out) const {
    Collider::Describe(out);
    out["radius"] = radius;
    out["height"] = height;
}

}  // namespace engine
