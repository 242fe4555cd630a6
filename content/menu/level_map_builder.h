#pragma once

#include "content/menu/main_menu_scene.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class ItemRepo;
class MainMenuView;
}  // namespace game

namespace content {

// The level map view: a draggable map of five lands, bottom to top, with the level markers
// along a winding path, the highlight on the reached level, the bottom bar (inventory, the
// current level, settings) and the counters at the top of the screen.
class LevelMapBuilder {
public:
    static constexpr const char* kViewName = "MainMenuView";
    static constexpr const char* kMapName = "Map";
    static constexpr const char* kMarkerPrefix = MainMenuScene::kLevelButtonPrefix;
    static constexpr const char* kInventoryButton = "InventoryButton";
    static constexpr const char* kSettingsButton = "SettingsButton";
    static constexpr const char* kDummyButton = "DummyButton";
    static constexpr int kLevels = 5;

    // The view goes under `canvas`; the counters and the energy warning go on `overlay`, above
    // every view.
    static game::MainMenuView* Build(engine::Engine& e, engine::GameObject& canvas,
                                     engine::GameObject& overlay, game::ItemRepo& items,
                                     bool developerControls, bool tutorial);
};

}  // namespace content
