/*
 * Passes a requested motion to the physics world, or shifts the transform directly while the
 * collider is in no world. The capsule and its skin take the same horizontal scale, so the gap
 * keeps its proportion to the radius.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/physics/detail/json_vec.h"
#include "engine/physics/detail/shape.h"
#include "engine/physics/physics_world.h"

namespace engine {

CharacterController::CharacterController(float capsuleRadius, float capsuleHeight,
                                         const Vec3& capsuleCenter)
    : radius(capsuleRadius), height(capsuleHeight) {
    center = capsuleCenter;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    // World() is null here. The results of an earlier move are cleared first, or isGrounded could
    // stay true while the object moves freely.
    if (!InWorld()) {
        isGrounded = false;
        collisionFlags = CollisionFlags::None;
        GetTransform().Translate(motion);
        return collisionFlags;
    }
    return World()->MoveController(*this, motion);
}

float CharacterController::ScaledSkinWidth() const {
    const Vec3 s = AbsoluteScale();
    // The default 0.08 under scale (2, 1, 3) gives 0.24.
    return std::abs(skinWidth) * std::max(s.x, s.z);
}

void CharacterController::BuildShape(detail::Shape& out) const {
    const Vec3 s = AbsoluteScale();
    const float r = std::abs(radius) * std::max(s.x, s.z);
    out = detail::MakeCapsuleShape(
        detail::CapsuleFromCenter(WorldCenter(), r, std::abs(height) * s.y));
}

void CharacterController::Describe(nlohmann::json& out) const {
    Collider::Describe(out);
    out["radius"] = radius;
    out["height"] = height;
    out["skinWidth"] = skinWidth;
    out["isGrounded"] = isGrounded;
    out["collisionFlags"] = static_cast<int>(collisionFlags);
}

}  // namespace engine
