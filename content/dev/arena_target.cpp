/*
 * Counts projectiles that enter the dummy's trigger and reports the tally as JSON.
 */
#include "content/dev/arena_target.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/projectiles/projectile_base.h"

namespace content {

void ArenaTarget::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& entering = other.GetGameObject();
    // Both tests must pass: other colliders don't count, nor do projectiles on the dummy's own
    // layer.
    if (entering.GetComponent<game::ProjectileBase>() != nullptr &&
        entering.Layer() != GetGameObject().Layer()) {
        ++hits;
    }
}

void ArenaTarget::Describe(nlohmann::json& out) const {
    out["hits"] = hits;
}

}  // namespace content
