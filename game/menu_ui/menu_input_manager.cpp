/*
 * Keeps one touch-state component registered per engine: Awake claims the place or removes its own
 * object, and OnDestroy gives the place up.
 */
#include "game/menu_ui/menu_input_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace game {

MenuInputManager* MenuInputManager::Instance(engine::Engine& engine) {
    return engine.Instances().Get<MenuInputManager>();
}

void MenuInputManager::Awake() {
    engine::Engine& engine = GetEngine();
    // An instance already marked for destruction does not count as live, so its successor can
    // register before it is gone.
    if (MenuInputManager* live = Instance(engine);
        live != nullptr && live != this && !live->IsDestroyPending()) {
        engine.Destroy(&GetGameObject());
        return;
    }
    engine.Instances().Set<MenuInputManager>(this);
}

void MenuInputManager::Start() {
    lastDiff = engine::Vec2(0.0f);
}

void MenuInputManager::OnDestroy() {
    GetEngine().Instances().Clear<MenuInputManager>(this);
}

void MenuInputManager::Describe(nlohmann::json& out) const {
    out["lastDiff"] = {lastDiff.x, lastDiff.y};
    out["isTouchStart"] = isTouchStart;
}

}  // namespace game
