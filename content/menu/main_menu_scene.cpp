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
    Text(*message, "The menu is still being built.\nJump straight into a run!", 46.0f,
         palette::kCream, false);

    auto* loader = e.CreateObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &assets.Transfer();
    engine::Ref<game::SceneLoader> loaderRef = loader;
    MenuButton(e, *canvas, kPlayButton, "Play Level 1", -120.0f, palette::kGold)
        ->onClick.Add([loaderRef] {
            if (game::SceneLoader* l = loaderRef.Get()) {
                l->UpdateCurrentLevel(1);
                l->Load("Level1");
            }
        });
    MenuButton(e, *canvas, kTutorialButton, "Tutorial", -340.0f, palette::kBlue)
        ->onClick.Add([loaderRef] {
            if (game::SceneLoader* l = loaderRef.Get()) {
                l->Load("Tutorial");
            }
        });
}

}  // namespace content
