#pragma once

#include "content/menu/main_menu_scene.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class LevelDetailMenuView;
}

namespace content {

// The level detail view: the level's name, the hero's stats, the row of equipped items, the
// play button and the way back to the map. Also registers the item cell template.
class LevelDetailBuilder {
public:
    static constexpr const char* kViewName = "LevelDetailMenuView";
    static constexpr const char* kPlayButton = MainMenuScene::kPlayButton;
    static constexpr const char* kBackButton = "BackButton";
    static constexpr const char* kItemCell = "MenuItemCell";

    static void RegisterTemplates(engine::Engine& e);
    static game::LevelDetailMenuView* Build(engine::Engine& e, engine::GameObject& canvas,
                                            int playCost);
};

}  // namespace content
