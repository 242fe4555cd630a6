/*
 * Keeps a line drawn from a start object towards the hero and records the aim for the attack that
 * owns it. Setup must supply the hero and the start object before FakeUpdate has any effect.
 * FakeUpdate leaves its results in direction and raycastDistance, which FlyerAttack reads for its
 * burst.
 */
#include "game/enemies/attacks/red_laser_beam.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/line_renderer.h"
#include "engine/physics/physics_world.h"
#include "game/hero/char_base.h"

namespace game {

void RedLaserBeam::Awake() {
    lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
}

void RedLaserBeam::Setup(CharBase* charRef, engine::GameObject* start) {
    targetChar = charRef;
    startPoint = start;
}

void RedLaserBeam::FakeUpdate() {
    engine::LineRenderer* line = lineRenderer.Get();
    engine::GameObject* start = startPoint.Get();
    CharBase* hero = targetChar.Get();
    if (line == nullptr || start == nullptr || hero == nullptr) {
        return;
    }
    const engine::Vec3 from = start->GetTransform().Position();
    line->SetPosition(0, from);
    const engine::Vec3 heroPosition = hero->GetTransform().Position();
    // The vector is not normalised: its length is the distance from the start point to a spot
    // kAimHeight above the hero's position.
    direction = heroPosition + engine::Vec3(0.0f, kAimHeight, 0.0f) - from;
    const float length = glm::length(direction);
    if (length <= 0.0f) {
        return;
    }
    // The ray leaves from where the line object was made; it does not follow the enemy. A miss
    // keeps the previous far end.
    engine::RaycastHit hit;
    auto& physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    if (physics.Raycast(GetTransform().Position(), direction / length, hit)) {
        const engine::Vec3 farEnd = heroPosition + kOvershoot * direction;
        line->SetPosition(1, farEnd);
        // The reach is measured along the drawn line, from its start to the far end, and like that
        // end it keeps its last value when the ray misses.
        raycastDistance = glm::distance(line->GetPosition(0), farEnd);
    }
}

void RedLaserBeam::Enable() {
    // Updating before showing keeps the line from appearing at the points of an earlier aim.
    FakeUpdate();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(true);
    }
}

void RedLaserBeam::Disable() {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(false);
    }
}

void RedLaserBeam::Describe(nlohmann::json& out) const {
    out["direction"] = {direction.x, direction.y, direction.z};
    out["raycastDistance"] = raycastDistance;
    out["shown"] = lineRenderer && lineRenderer->Enabled();
    out["hasTarget"] = static_cast<bool>(targetChar);
}

}  // namespace game
