/*
 * Assembles the menu scene, in a normal and a tutorial form that differ by one flag. Build sets up
 * sound and a camera, then either shows the load error and stops, or builds the views, hands them
 * to a ViewManager and creates the progress managers. The views come first because the ViewManager
 * lists them, and the ViewManager comes before the services because their provider stores its
 * address. Tuning values come from the loaded game data, which is why nothing past the error check
 * may run without it.
 */
#include "content/menu/main_menu_scene.h"

#include <memory>
#include <string>

#include "content/kit/game_assets.h"
#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/inventory_builder.h"
#include "content/menu/level_detail_builder.h"
#include "content/menu/level_map_builder.h"
#include "content/menu/menu_kit.h"
#include "content/menu/menu_options.h"
#include "content/menu/settings_builder.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/level_detail_menu_view.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/menu_ui/menu_input_manager.h"
#include "game/menu_ui/settings_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/save_manager.h"
#include "game/services/scene_loader.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kSky{0.07f, 0.09f, 0.17f, 1.0f};
constexpr Color kError{1.0f, 0.55f, 0.50f, 1.0f};

// Makes a top-level canvas. A higher sortingOrder is drawn later, so the overlay at 10 covers the
// views at 0.
GameObject* ScreenCanvas(engine::Engine& e, const char* name, int sortingOrder) {
    GameObject* canvas = e.CreateObject(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return canvas;
}

// Shows the title and the load error on a canvas of its own. It uses none of the loaded game data,
// since this runs when loading has failed.
void BuildError(engine::Engine& e, const std::string& message) {
    GameObject* canvas = ScreenCanvas(e, "Canvas", 0);
    MenuKit::Text(e, *canvas, "Title", "onethumb", Vec2(0.0f, 500.0f), Vec2(1000.0f, 200.0f),
                  150.0f, palette::kGold);
    GameObject* card =
        MenuKit::Centered(e, *canvas, "Card", Vec2(0.0f, 0.0f), Vec2(940.0f, 420.0f));
    UiBuilder::AddImage(*card, "panel", Color(0.09f, 0.11f, 0.19f, 0.85f));
    engine::Label* text = MenuKit::Text(e, *card, "Message", message, Vec2(0.0f),
                                        Vec2(880.0f, 380.0f), 34.0f, kError);
    // Labels come out bold by default; a long message in small type reads better without it.
    text->bold = false;
}

// The progress managers and the view manager, wired to their locator.
void BuildServices(engine::Engine& e, GameAssets& assets, game::ViewManager& views) {
    const ProgressDef& tuning = assets.Data().progress;
    auto* loader = e.CreateObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &assets.Transfer();
    GameObject* managers = e.CreateObject("ProgressManagers");
    auto* level = managers->AddComponent<game::LevelManager>();
    auto* economy = managers->AddComponent<game::EconomyManager>();
    // Coins and energy start from the preset amounts in the game data.
    economy->totalCoin = tuning.presetCoins;
    auto* energy = managers->AddComponent<game::EnergyManager>();
    energy->fillAmount = tuning.fillAmount;
    energy->fillPeriodSeconds = tuning.fillPeriodSeconds;
    energy->maxEnergy = tuning.maxEnergy;
    energy->currEnergy = tuning.presetEnergy;
    energy->periodTimeSeconds = tuning.periodTimeSeconds;
    auto* inventory = managers->AddComponent<game::InventoryManager>();
    inventory->itemRepo = &assets.Items();
    e.CreateObject("MenuInputManager")->AddComponent<game::MenuInputManager>();

    auto* provider =
        e.CreateObject("MenuManagerProvider")->AddComponent<game::MenuManagerProvider>();
    provider->levelManager = level;
    provider->sceneLoader = loader;
    provider->viewManager = &views;
    // The provider owns the save manager outright. The other managers are components owned by
    // their scene objects, and the provider just points at them.
    provider->saveManager = std::make_unique<game::SaveManager>(e.GetLog());
    provider->energyManager = energy;
    provider->economyManager = economy;
    provider->inventoryManager = inventory;
}

}  // namespace

// Registers the cell templates together with the scenes, so they exist before any scene is built.
// Both names lead to the same Build, with the tutorial flag as the difference.
void MainMenuScene::Register(engine::Engine& engine) {
    LevelDetailBuilder::RegisterTemplates(engine);
    InventoryBuilder::RegisterTemplates(engine);
    engine.Scenes().Register(kName,
                             [](engine::Engine& e, engine::Scene& s) { Build(e, s, false); });
    engine.Scenes().Register(kTutorialName,
                             [](engine::Engine& e, engine::Scene& s) { Build(e, s, true); });
}

void MainMenuScene::Build(engine::Engine& e, engine::Scene& /*scene*/, bool tutorial) {
    GameAssets& assets = GameAssets::Of(e);
    // Sound and camera are set up before the error check, so the error screen has music and a
    // background colour too.
    SoundKit::AddAudioManager(e);
    SoundKit::AddSceneMusic(e, SoundKit::kMenuMusic);
    auto* camera = e.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = kSky;
    if (!assets.StartupError().empty()) {
        BuildError(e, assets.StartupError());
        // Leaves the scene without views, a ViewManager or a MenuManagerProvider, so nothing here
        // can start a run.
        return;
    }

    // All views share this canvas. They are siblings, so those built later are drawn over earlier
    // ones where both are shown.
    GameObject* canvas = ScreenCanvas(e, "Canvas", 0);
    // Counters and the energy warning stay over every view.
    GameObject* overlay = ScreenCanvas(e, "OverlayCanvas", 10);
    const bool developer = e.GetSystem<MenuOptions>().developerControls;
    game::MainMenuView* map =
        LevelMapBuilder::Build(e, *canvas, *overlay, assets.Items(), developer, tutorial);
    game::LevelDetailMenuView* detail =
        LevelDetailBuilder::Build(e, *canvas, assets.Data().progress.playCost);
    // InventoryBuilder makes two views: it returns one and hands back the other through
    // itemDetail. It must run before the _views list is filled, or the list would hold a null.
    game::DetailMenuView* itemDetail = nullptr;
    game::InventoryMenuView* inventory = InventoryBuilder::Build(e, *canvas, tutorial, itemDetail);
    game::SettingsMenuView* settings =
        SettingsBuilder::Build(e, *canvas, assets.Data().progress.privacyUrl, developer);

    auto* views = e.CreateObject("ViewManager")->AddComponent<game::ViewManager>();
    // The starting view has to be in this list as well as in _startingView. A new view must be
    // added here for the ViewManager to know about it.
    views->_views = {map, detail, inventory, itemDetail, settings};
    views->_startingView = map;
    BuildServices(e, assets, *views);
}

}  // namespace content
