/*
 * Keeps a shape registered with the effects system from Awake to OnDestroy and answers what a
 * drawer asks of it: its matrix and whether it shows. Nothing is drawn here, and clearing
 * `visible` leaves the shape registered.
 */
#include "engine/fx/shape_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/effects_system.h"

namespace engine {

const char* ShapeKindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box:
            return "Box";
        case ShapeKind::Sphere:
            return "Sphere";
        case ShapeKind::Capsule:
            return "Capsule";
        case ShapeKind::Cylinder:
            return "Cylinder";
        case ShapeKind::Quad:
            return "Quad";
    }
    return "Box";
}

Mat4 ShapeRenderer::WorldMatrix() const {
    // `center` is applied in local space, before the object's transform, so under a matrix that
    // scales by 2 a center y of 0.5 ends up 1 unit away.
    return glm::translate(GetTransform().LocalToWorldMatrix(), center);
}

bool ShapeRenderer::IsDrawn() const {
    return visible && IsActiveAndEnabled();
}

void ShapeRenderer::Awake() {
    GetEngine().GetSystem<EffectsSystem>().Add(this);
}

void ShapeRenderer::OnDestroy() {
    if (auto* fx = GetEngine().FindSystem<EffectsSystem>()) {
        fx->Remove(this);
    }
}

void ShapeRenderer::Describe(nlohmann::json& out) const {
    out["shape"] = ShapeKindName(shape);
    out["size"] = {size.x, size.y, size.z};
    out["center"] = {center.x, center.y, center.z};
    out["color"] = color;
    out["visible"] = visible;
    out["castShadows"] = castShadows;
}

}  // namespace engine
