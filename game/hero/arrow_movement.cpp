/*
 * Starts an endless yoyo tween when the component awakes, moving the object between its local
 * height at that moment and kBobHeight above it, with the easing given at construction.
 */
#include "game/hero/arrow_movement.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/tweens.h"

namespace game {

void ArrowMovement::Awake() {
    engine::Transform& transform = GetTransform();
    GetEngine()
        .GetSystem<engine::Tweens>()
        .TweenLocalY(transform, transform.LocalPosition().y + kBobHeight, kBobSeconds)
        .SetEase(type)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ArrowMovement::Describe(nlohmann::json& out) const {
    out["type"] = engine::EaseName(type);
}

}  // namespace game
