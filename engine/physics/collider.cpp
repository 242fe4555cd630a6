/*
 * Ties a component's enabled state to its place in the physics world and remembers the last built
 * shape with the inputs it came from. A non-null world_ marks membership and guards each call into
 * the world. NoteShapeBuilt records the inputs, and ShapeStillFits compares them later, so an
 * unchanged collider can be recognised without building its shape again.
 */
#include "engine/physics/collider.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/detail/json_vec.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    GetEngine().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger && !CanBeTrigger()) {
        GetLog().Warning(std::string(TypeName()) + " on " + GetGameObject().Name() +
                         " cannot be a trigger");
        return;
    }
    // Stored before the world is told, so the new value is already in place during UpdateTrigger.
    isTrigger_ = trigger;
    if (world_ != nullptr) {
        world_->UpdateTrigger(*this);
    }
}

engine::Bounds Collider::Bounds() const {
    detail::Shape shape;
    BuildShape(shape);
    const detail::Aabb box = detail::ShapeBounds(shape);
    // Centre and half size: corners (0, 0, 0) and (2, 4, 2) give (1, 2, 1) for both.
    return {0.5f * (box.min + box.max), 0.5f * (box.max - box.min)};
}

namespace {

bool SameBits(const Vec3& a, const Vec3& b) {
    // A NaN matches itself here, whereas == would report a change on every check.
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

}  // namespace

bool Collider::ShapeStillFits(int layer) const {
    if (!shapeBuilt_ || layer != builtLayer_ || !SameBits(center, builtCenter_) ||
        !SameBits(ShapeSettings(), builtSettings_)) {
        return false;
    }
    if (builtChainLength_ == 0) {
        return GetGameObject().GetTransform().PoseUnchangedSince(builtAt_);
    }
    // In order: a transform is known to be alive only while the one below it has not changed.
    for (int i = 0; i < builtChainLength_; ++i) {
        if (builtChain_[i]->Stamp() > builtAt_) {
            return false;
        }
    }
    return true;
}

void Collider::NoteShapeBuilt(int layer, const detail::Shape& shape) {
    const Transform& own = GetGameObject().GetTransform();
    builtChainLength_ = 0;
    int length = 0;
    for (const Transform* t = &own; t != nullptr; t = t->Parent()) {
        if (length == kChainKept) {
            // A fifth transform does not fit. Length 0 sends ShapeStillFits to PoseUnchangedSince,
            // because a partial chain would miss changes higher up.
            length = 0;
            break;
        }
        builtChain_[length++] = t;
    }
    builtChainLength_ = length;
    shapeBuilt_ = true;
    builtAt_ = own.Clock();
    builtLayer_ = layer;
    builtCenter_ = center;
    builtSettings_ = ShapeSettings();
    builtShape_ = shape;
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponent<Rigidbody>();
}

Vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

Vec3 Collider::AbsoluteScale() const {
    return glm::abs(GetTransform().LossyScale());
}

void Collider::Describe(nlohmann::json& out) const {
    out["isTrigger"] = isTrigger_;
    out["center"] = detail::JsonVec(center);
    out["inWorld"] = InWorld();
}

}  // namespace engine
