#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box turned with its transform about the world y axis only (tilts are ignored).
class BoxCollider final : public Collider {
public:
    ONETHUMB_COMPONENT(BoxCollider)
    explicit BoxCollider(const Vec3& boxSize = Vec3(1.0f), const Vec3& boxCenter = Vec3(0.0f));

    Vec3 size{1.0f};  // local units on each axis, scaled by the transform

    void Describe(nlohmann::json& out) const override;

private:
    void BuildShape(detail::Shape& out) const override;
    Vec3 ShapeSettings() const override { return size; }
};

}  // namespace engine
