#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule that always stands upright, whatever the transform's rotation.
class CapsuleCollider final : public Collider {
public:
    ONETHUMB_COMPONENT(CapsuleCollider)
    explicit CapsuleCollider(float capsuleRadius = 0.5f, float capsuleHeight = 2.0f,
                             const Vec3& capsuleCenter = Vec3(0.0f));

    float radius = 0.5f;  // local units, scaled by the larger of the x and z scales
    float height = 2.0f;  // local units, ends included, scaled by the y scale

    void Describe(nlohmann::json& out) const override;

private:
    void BuildShape(detail::Shape& out) const override;
    Vec3 ShapeSettings() const override { return Vec3(radius, height, 0.0f); }
};

}  // namespace engine
