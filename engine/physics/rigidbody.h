#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/detail/handles.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

// Moves its object's transform by its velocity every physics step and carries the colliders on
// the same object. Its trigger colliders are swept along each step's path, so fast bodies meet
// thin colliders they pass through. Its solid spheres and capsules slide along solid colliders
// and lose the speed into them; solid boxes are not stopped. The transform's position is read
// at the start of every step, so placing the object between steps moves the body there.
class Rigidbody final : public Component {
public:
    ONETHUMB_COMPONENT(Rigidbody)
    ~Rigidbody() override;

    Vec3 velocity{0.0f};       // units per second
    float mass = 1.0f;         // only forces and impulses read it
    bool useGravity = true;    // the world's gravity acts on it
    bool isKinematic = false;  // not moved by the world; its colliders still meet triggers

    // Impulse and VelocityChange apply at once; Force and Acceleration act over the next step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::BodyId body_;
    size_t listIndex_ = 0;
    Vec3 pendingAcceleration_{0.0f};
};

}  // namespace engine
