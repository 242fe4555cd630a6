#pragma once

#include <cstddef>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/detail/handles.h"
#include "engine/physics/detail/shape.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider: a shape on its game object's layer, solid or trigger. A collider is
// in the physics world while it is enabled on an active object; disabling it, deactivating or
// destroying its object takes it out at once, and contacts it was part of end silently (no
// OnTriggerExit). Shapes follow the transform: the world reads poses at the start of every
// physics step (and a mover reads its own on every Move).
class Collider : public Component {
public:
    ONETHUMB_COMPONENT(Collider)
    ~Collider() override;

    // A trigger volume blocks nothing and reports contacts; switching takes effect at once.
    void SetTrigger(bool trigger);
    bool IsTrigger() const { return isTrigger_; }
    // World-space box around the shape at the transform's current pose.
    engine::Bounds Bounds() const;
    // The rigid body on the same object, which moves this collider; none for a static one.
    Rigidbody* AttachedRigidbody() const;
    // Whether the collider takes part in contacts and queries now.
    bool InWorld() const { return world_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;
    void Describe(nlohmann::json& out) const override;

protected:
    PhysicsWorld* World() const { return world_; }
    Vec3 WorldCenter() const;
    Vec3 AbsoluteScale() const;

private:
    friend class PhysicsWorld;
    // The world-space shape at the transform's current pose.
    virtual void BuildShape(detail::Shape& out) const = 0;
    virtual bool CanBeTrigger() const { return true; }
    virtual bool IsMover() const { return false; }
    // The numbers of the shape's own settings, beside `center` (sizes, radii).
    virtual Vec3 ShapeSettings() const = 0;
    // Whether the shape the world holds is still the one BuildShape would make now: nothing
    // it is made from changed since it was made (numbers compared bit for bit, so a flipped
    // sign of zero counts as a change).
    bool ShapeStillFits(int layer) const;
    // The world now holds `shape`, just made by BuildShape for `layer`.
    void NoteShapeBuilt(int layer, const detail::Shape& shape);

    PhysicsWorld* world_ = nullptr;
    detail::ProxyId proxy_;
    uint64_t bodyKey_ = 0;
    size_t listIndex_ = 0;
    bool isTrigger_ = false;
    detail::Shape builtShape_;
    // What the check of a resting shape reads, every step for every collider, lies together
    // here at the end, next to `center` and the settings of the collider's own class.
    bool shapeBuilt_ = false;
    int builtLayer_ = 0;
    uint64_t builtAt_ = 0;
    Vec3 builtCenter_{0.0f};
    Vec3 builtSettings_{0.0f};
    // The transform chain the shape was made under, own transform first, when it is short;
    // while none of them changed, none was hung elsewhere, so it is still the chain. Their
    // stamps are read from here rather than by walking the parents one after another.
    static constexpr int kChainKept = 4;
    const Transform* builtChain_[kChainKept] = {};
    int builtChainLength_ = 0;  // 0: walk the parents

public:
    Vec3 center{0.0f};  // local offset of the shape; scaled and turned with the transform
};

}  // namespace engine
