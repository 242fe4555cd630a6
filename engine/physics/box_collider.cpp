/*
 * Turns the component's size, scale and rotation into an upright box shape. Only the turn about y
 * is kept; pitch and roll do not reach the shape.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/detail/json_vec.h"
#include "engine/physics/detail/shape.h"

namespace engine {

BoxCollider::BoxCollider(const Vec3& boxSize, const Vec3& boxCenter) : size(boxSize) {
    center = boxCenter;
}

void BoxCollider::BuildShape(detail::Shape& out) const {
    const Transform& t = GetTransform();
    detail::Box box;
    box.center = WorldCenter();
    box.half = 0.5f * glm::abs(size) * AbsoluteScale();
    // The turn about y, read from the forward axis (or the right axis when facing up or down).
    const Quat q = t.Rotation();
    const Vec3 f = q * kForward;
    const float flat = std::sqrt(f.x * f.x + f.z * f.z);
    // A quarter turn about y takes forward from +z to +x: f is (1, 0, 0), giving sine 1 and cosine
    // 0.
    if (flat > 1e-4f) {
        box.sinYaw = f.x / flat;
        box.cosYaw = f.z / flat;
    } else {
        const Vec3 r = q * kRight;
        const float len = std::sqrt(r.x * r.x + r.z * r.z);
        box.cosYaw = len > 1e-6f ? r.x / len : 1.0f;
        // Negated because a positive turn about y takes +x towards -z.
        box.sinYaw = len > 1e-6f ? -r.z / len : 0.0f;
    }
    out = detail::MakeBoxShape(box);
}

void BoxCollider::Describe(nlohmann::json& out) const {
    Collider::Describe(out);
    out["size"] = detail::JsonVec(size);
}

}  // namespace engine
