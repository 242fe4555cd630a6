#include "content/menu/main_menu_scene.h"

#include <string>

#include "content/kit/game_assets.h"
#include "content/kit/palette.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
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

constexpr Color kSky{0.16f, 0.22f, 0.40f, 1.0f};
constexpr Color kCard{0.09f, 0.11f, 0.19f, 0.85f};
constexpr Color kError{1.0f, 0.55f, 0.50f, 1.0f};

GameObject* Element(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

engine::Label* Text(GameObject& go, const std::string& text, float size, const Color& color,
                    bool bold) {
    auto* label = go.AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = engine::Label::Alignment::MiddleCenter;
    return label;
}

engine::Button* MenuButton(engine::Engine& e, GameObject& canvas, const char* name,
                           const char* caption, float y, const Color& color) {
    GameObject* go = Element(e, canvas, name, Vec2(0.5f), Vec2(0.0f, y), Vec2(620.0f, 170.0f));
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "button";
    image->color = color;
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    GameObject* text = Element(e, *go, "Text", Vec2(0.5f), Vec2(0.0f), Vec2(600.0f, 150.0f));
    Text(*text, caption, 64.0f, palette::kInk, true);
    return button;
}

// A counter between the card and the play button: a caption over a value the managers set.
engine::Label* Counter(engine::Engine& e, GameObject& canvas, const char* name, const char* caption,
                       float x) {
    GameObject* title = Element(e, canvas, (std::string(name) + "Caption").c_str(),
                                Vec2(0.5f, 1.0f), Vec2(x, -890.0f), Vec2(300.0f, 50.0f));
    Text(*title, caption, 34.0f, palette::kGold, false);
    GameObject* go =
        Element(e, canvas, name, Vec2(0.5f, 1.0f), Vec2(x, -945.0f), Vec2(300.0f, 70.0f));
    return Text(*go, "", 54.0f, palette::kCream, true);
}

// The progress managers and their locator. They load and store the player's progress; the
// counters show coins, energy and the refill countdown.
game::MenuManagerProvider* BuildProgress(engine::Engine& e, GameObject& canvas, GameAssets& assets,
                                         game::SceneLoader* loader) {
    const ProgressDef& tuning = assets.Data().progress;
    GameObject* managers = e.CreateObject("ProgressManagers");
    auto* level = managers->AddComponent<game::LevelManager>();
    auto* economy = managers->AddComponent<game::EconomyManager>();
    economy->totalCoin = tuning.presetCoins;
    economy->goldText = Counter(e, canvas, "GoldText", "Coins", -320.0f);
    auto* energy = managers->AddComponent<game::EnergyManager>();
    energy->fillAmount = tuning.fillAmount;
    energy->fillPeriodSeconds = tuning.fillPeriodSeconds;
    energy->maxEnergy = tuning.maxEnergy;
    energy->currEnergy = tuning.presetEnergy;
    energy->periodTimeSeconds = tuning.periodTimeSeconds;
    energy->energyText = Counter(e, canvas, "EnergyText", "Energy", 0.0f);
    energy->countText = Counter(e, canvas, "CountText", "Next energy", 320.0f);
    auto* inventory = managers->AddComponent<game::InventoryManager>();
    inventory->itemRepo = &assets.Items();

    auto* provider =
        e.CreateObject("MenuManagerProvider")->AddComponent<game::MenuManagerProvider>();
    provider->levelManager = level;
    provider->sceneLoader = loader;
    provider->saveManager = std::make_unique<game::SaveManager>(e.GetLog());
    provider->energyManager = energy;
    provider->economyManager = economy;
    provider->inventoryManager = inventory;
    return provider;
}

}  // namespace

void MainMenuScene::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void MainMenuScene::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    GameAssets& assets = GameAssets::Of(e);
    auto* camera = e.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = kSky;

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();

    GameObject* title =
        Element(e, *canvas, "Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -420.0f), Vec2(1000.0f, 200.0f));
    Text(*title, "onethumb", 150.0f, palette::kGold, true);

    GameObject* card =
        Element(e, *canvas, "Card", Vec2(0.5f), Vec2(0.0f, 260.0f), Vec2(940.0f, 320.0f));
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->sprite = "panel";
    cardImage->color = kCard;
    cardImage->raycastTarget = false;
    GameObject* message =
        Element(e, *card, "Message", Vec2(0.5f), Vec2(0.0f), Vec2(880.0f, 280.0f));

    if (!assets.StartupError().empty()) {
        Text(*message, assets.StartupError(), 34.0f, kError, false);
        return;
    }
    Text(*message,
         "The level map is still being built.\nPlay takes you to your next level\nfor " +
             std::to_string(assets.Data().progress.playCost) + " energy.",
         46.0f, palette::kCream, false);

    auto* loader = e.CreateObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &assets.Transfer();
    engine::Ref<game::SceneLoader> loaderRef = loader;
    engine::Ref<game::MenuManagerProvider> providerRef = BuildProgress(e, *canvas, assets, loader);
    const int32_t cost = assets.Data().progress.playCost;
    MenuButton(e, *canvas, kPlayButton, "Play", -120.0f, palette::kGold)
        ->onClick.Add([providerRef, cost] {
            game::MenuManagerProvider* provider = providerRef.Get();
            if (provider == nullptr) {
                return;
            }
            game::EnergyManager* energy = provider->GetEnergyManager();
            game::LevelManager* level = provider->GetLevelManager();
            if (energy == nullptr || level == nullptr) {
                return;
            }
            if (energy->GetCurrentEnergy() < cost) {
                provider->GetLog().Info("Not enough energy to play");
                return;
            }
            energy->SpendEnergy(cost);
            // Until the map lets the player choose, play the furthest level reached.
            level->SetLevelNo(level->GetMaxLevel());
            level->StartLevel();
        });
    MenuButton(e, *canvas, kTutorialButton, "Tutorial", -340.0f, palette::kBlue)
        ->onClick.Add([loaderRef] {
            if (game::SceneLoader* l = loaderRef.Get()) {
                l->Load("Tutorial");
            }
        });
}

}  // namespace content
