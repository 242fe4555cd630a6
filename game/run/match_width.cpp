/*
 * Recomputes the camera's size on every update from the current screen size, so a change of
 * resolution or orientation is followed without an event.
 */
#include "game/run/match_width.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/camera.h"

namespace game {

void MatchWidth::Awake() {
    if (GetGameObject().GetComponent<engine::Camera>() == nullptr) {
        GetGameObject().AddComponent<engine::Camera>();
    }
}

void MatchWidth::Start() {
    _camera = GetGameObject().GetComponent<engine::Camera>();
}

void MatchWidth::Update() {
    engine::Camera* camera = _camera.Get();
    const int screenWidth = GetEngine().ScreenWidth();
    // A zero width would otherwise divide by zero below.
    if (camera == nullptr || screenWidth <= 0) {
        return;
    }
    // World units per pixel times half the pixel height: a width of 10 on a 1080 by 1920 screen
    // gives about 8.89.
    camera->orthographicSize = sceneWidth / static_cast<float>(screenWidth) * 0.5f *
                               static_cast<float>(GetEngine().ScreenHeight());
}

void MatchWidth::Describe(nlohmann::json& out) const {
    out["sceneWidth"] = sceneWidth;
}

}  // namespace game
