#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

struct GameData;
struct LevelDef;
struct RoomDef;
struct ThemeDef;

// What one room template is built from. The definitions live in the engine's GameAssets and
// the controllers are shared, so a template factory may hold this for the engine's lifetime.
struct RoomBuild {
    const RoomDef* room = nullptr;
    const LevelDef* level = nullptr;
    const ThemeDef* theme = nullptr;
    std::shared_ptr<const engine::AnimatorController> gateController;
    std::shared_ptr<const engine::AnimatorController> chestController;
};

}  // namespace content
