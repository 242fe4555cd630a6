/*
 * Turns joystick input, or a timed path while the stick is not held, into one move per frame,
 * applies it through an active CharacterController or else directly, and turns the object to face
 * it.
 */
#include "content/dev/sandbox_walker.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/joystick.h"

namespace content {

void SandboxWalker::Start() {
    joystick_ = GetEngine().FindObjectOfType<engine::Joystick>();
}

void SandboxWalker::Update() {
    const float dt = GetTime().deltaTime;
    engine::Transform& t = GetTransform();
    engine::Vec3 p = t.Position();
    engine::Vec3 move(0.0f);
    if (joystick_ && joystick_->IsPressed()) {
        const engine::Vec2 d = joystick_->Direction();
        move = engine::Vec3(d.x, 0.0f, d.y) * speed * dt;
    } else {
        // The phase stands still while the stick is held. Depth swings twice as fast as x, which
        // draws the eight: at phase 0.785, x is -1.4 + 0.92 = -0.48 and z is 1.6 + 0.8 = 2.4.
        strollPhase_ += dt * 0.9f;
        const engine::Vec3 target(strollCenter.x + strollRadius.x * std::sin(strollPhase_), p.y,
                                  strollCenter.y + strollRadius.y * std::sin(2.0f * strollPhase_));
        move = target - p;
        move.y = 0.0f;
    }
    if (auto* mover = GetGameObject().GetComponent<engine::CharacterController>();
        mover != nullptr && mover->IsActiveAndEnabled()) {
        mover->Move(move);
    } else {
        p += move;
        // The yard limits apply on this path only; the half size's y bounds z.
        p.x = std::clamp(p.x, -yardHalfSize.x, yardHalfSize.x);
        p.z = std::clamp(p.z, -yardHalfSize.y, yardHalfSize.y);
        t.SetPosition(p);
    }
    // A zero vector cannot be normalized, so a standing capsule keeps its last rotation.
    if (glm::length(move) > 1e-4f) {
        t.SetRotation(engine::LookRotation(glm::normalize(move)));
    }
}

void SandboxWalker::Describe(nlohmann::json& out) const {
    out["speed"] = speed;
    out["strollPhase"] = strollPhase_;
}

}  // namespace content
