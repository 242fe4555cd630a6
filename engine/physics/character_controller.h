#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An upright capsule moved by Move with collide-and-slide against the solid colliders its layer
// meets (other movers included), keeping `skinWidth` clear of them. Every collider touched
// during a move goes to OnControllerColliderHit of all components on the mover's object, once
// per move. Trigger volumes do not block it, but it enters and leaves them like any collider.
// While disabled (or its object inactive) it neither blocks nor is blocked: Move then shifts
// the transform freely and reports nothing. It is never a trigger.
class CharacterController final : public Collider {
public:
    ONETHUMB_COMPONENT(CharacterController)
    explicit CharacterController(float capsuleRadius = 0.5f, float capsuleHeight = 2.0f,
                                 const Vec3& capsuleCenter = Vec3(0.0f));

    float radius = 0.5f;           // units, scaled by the larger of the x and z scales
    float height = 2.0f;           // units, ends included, scaled by the y scale
    float skinWidth = 0.08f;       // units kept clear around the capsule, scaled like radius
    float minMoveDistance = 0.0f;  // units; shorter moves are skipped altogether
    // Written by Move: whether it touched something below (a move with a downward part onto
    // ground), and where it touched anything at all.
    bool isGrounded = false;
    CollisionFlags collisionFlags = CollisionFlags::None;

    CollisionFlags Move(const Vec3& motion);
    // The skin width in world units.
    float ScaledSkinWidth() const;

    void Describe(nlohmann::json& out) const override;

private:
    void BuildShape(detail::Shape& out) const override;
    bool CanBeTrigger() const override { return false; }
    bool IsMover() const override { return true; }
    Vec3 ShapeSettings() const override { return Vec3(radius, height, 0.0f); }
};

}  // namespace engine
