#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    ONETHUMB_COMPONENT(SphereCollider)
    explicit SphereCollider(float sphereRadius = 0.5f, const Vec3& sphereCenter = Vec3(0.0f));

    float radius = 0.5f;  // local units, scaled by the largest axis of the transform's scale

    void Describe(nlohmann::json& out) const override;

private:
    void BuildShape(detail::Shape& out) const override;
    Vec3 ShapeSettings() const override { return Vec3(radius, 0.0f, 0.0f); }
};

}  // namespace engine
