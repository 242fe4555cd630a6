/*
 * Applies forces to a body by ForceMode, and ties the body's place in the PhysicsWorld to its
 * enabled state. Instant modes change velocity directly, while lasting ones collect in
 * pendingAcceleration_. Both disabling and destruction leave the world through world_, which
 * starts null.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/detail/json_vec.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push. A force
    // of 10 on mass 2 adds 5.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / m;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    GetEngine().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

void Rigidbody::Describe(nlohmann::json& out) const {
    out["velocity"] = detail::JsonVec(velocity);
    out["mass"] = mass;
    out["useGravity"] = useGravity;
    out["isKinematic"] = isKinematic;
}

}  // namespace engine
