/*
 * Assembles a scene that shows the level-up skill choice over a room with a hero. Build first
 * writes the hero's totals into one shared transfer record, from which the hero then takes its
 * numbers. Next come the canvas with its top bar and joystick, the managers the panel works with,
 * and the panel itself. A driver object, made last, opens the choice once the scene runs. The
 * order matters because the later steps take the results of the earlier ones.
 */
#include "content/dev/skill_panel_preview.h"

#include <string>

#include "content/dev/preview_services.h"
#include "content/dev/preview_stage.h"
#include "content/dev/skill_panel_preview_driver.h"
#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/templates/skill_templates.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/services/data_transfer.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

// A preview-only transfer record: the hero's numbers as the menu would hand them over.
game::DataTransfer& PreviewTransfer() {
    // A function-local static is made on the first call and lives until the program ends, so a
    // reference to it stays valid after Build returns. Building the scene again reuses the same
    // record, with the totals set anew.
    static game::DataTransfer transfer;
    return transfer;
}

// A centre of -1.5 and a half depth of 8.5 put the room between z -10 and 7; the first tile, at
// -8.75, lies inside that range.
void BuildRoom(engine::Engine& e) {
    // Deep enough to reach under the band and down to where the joystick sits in play.
    PreviewStage::SketchRoom(
        e, {.halfDepth = 8.5f, .centreZ = -1.5f, .tileCount = 8, .firstTileZ = -8.75f});
    PreviewStage::SketchCrates(e);
    // The centre height of 0.45 is half of 0.9, so the barrel stands on the floor at y 0.
    PreviewStage::Body(e, "Barrel", ShapeKind::Cylinder, Vec3(-3.1f, 0.45f, -7.6f),
                       Vec3(0.8f, 0.9f, 0.8f), palette::kPillar);
}

// Returns null when no hero could be spawned; Build passes that on to the panel provider
// unchanged.
game::CharBase* BuildHero(engine::Engine& e) {
    game::CharBase* hero = PreviewStage::SpawnHero(e, Vec3(0.6f, 0.0f, -6.0f));
    if (hero == nullptr) {
        return nullptr;
    }
    // The numbers the world manager's set-up would give it; the skill manager reads them.
    PreviewServices::GiveHeroTotals(*hero, PreviewTransfer());
    return hero;
}

// The run's top bar as the player sees it at the level-up: the gold so far, the new level
// and the emptied experience bar.
void BuildTopBar(engine::Engine& e, GameObject& canvas) {
    GameObject* bar = UiBuilder::Element(e, canvas, "TopBar", Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f),
                                         Vec2(1020.0f, 150.0f));
    UiBuilder::AddImage(*bar, "panel", palette::kHudPanel);
    GameObject* coin = UiBuilder::Element(e, *bar, "CoinIcon", Vec2(0.0f, 0.5f), Vec2(80.0f, 0.0f),
                                          Vec2(92.0f, 92.0f));
    UiBuilder::AddImage(*coin, "coin", palette::kWhite);
    GameObject* gold = UiBuilder::Element(e, *bar, "GoldText", Vec2(0.0f, 0.5f), Vec2(235.0f, 0.0f),
                                          Vec2(200.0f, 80.0f));
    UiBuilder::AddLabel(*gold, "148", 54.0f, palette::kCream, engine::Label::Alignment::MiddleLeft);
    GameObject* pause = UiBuilder::Element(e, *bar, "PauseButton", Vec2(1.0f, 0.5f),
                                           Vec2(-80.0f, 0.0f), Vec2(112.0f, 112.0f));
    UiBuilder::AddImage(*pause, "button", Color(0.30f, 0.58f, 0.98f, 1.0f));
    GameObject* pauseIcon =
        UiBuilder::Element(e, *pause, "Icon", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(64.0f, 64.0f));
    UiBuilder::AddImage(*pauseIcon, "pause", palette::kWhite);

    // The bar's left end is at 50 - 380 = -330 and the level badge's right end at -390 + 59 =
    // -331, so the two sit side by side without overlapping.
    GameObject* xpBack = UiBuilder::Element(e, canvas, "ExperienceBar", Vec2(0.5f, 1.0f),
                                            Vec2(50.0f, -250.0f), Vec2(760.0f, 44.0f));
    UiBuilder::AddImage(*xpBack, "bar_bg", Color(0.08f, 0.10f, 0.18f, 0.85f));
    GameObject* xpFill =
        UiBuilder::Element(e, *xpBack, "Fill", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(748.0f, 32.0f));
    engine::Image* fill = UiBuilder::AddImage(*xpFill, "bar_fill", palette::kGold);
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    GameObject* level = UiBuilder::Element(e, canvas, "LevelBadge", Vec2(0.5f, 1.0f),
                                           Vec2(-390.0f, -250.0f), Vec2(118.0f, 96.0f));
    UiBuilder::AddImage(*level, "button", palette::kGold);
    UiBuilder::AddLabel(*level, "Lv.2", 44.0f, palette::kInk,
                        engine::Label::Alignment::MiddleCenter);
}

// Returns the handler on the outer zone, since the provider and the driver take that and not the
// Joystick component below it. The zone covers the full width of the canvas's bottom edge and is
// 700 units high.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& canvas) {
    GameObject* zone = e.CreateObject("JoystickHandler", &canvas.GetTransform());
    auto* rt = zone->AddComponent<engine::RectTransform>();
    rt->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rt->SetPivot(Vec2(0.5f, 0.0f));
    rt->SetSizeDelta(Vec2(0.0f, 700.0f));
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    GameObject* stickObject = e.CreateObject("Joystick", &zone->GetTransform());
    auto* stickRect = stickObject->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size delta of 0 make the stick object fill the zone
    // exactly, so its base, anchored to the middle, is centred 350 units above the canvas's bottom
    // edge.
    stickRect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    stickRect->SetSizeDelta(Vec2(0.0f));
    GameObject* base = UiBuilder::Element(e, *stickObject, "Background", Vec2(0.5f, 0.5f),
                                          Vec2(0.0f), Vec2(300.0f, 300.0f));
    UiBuilder::AddImage(*base, "joystick_base", palette::kWhite);
    GameObject* knob =
        UiBuilder::Element(e, *base, "Handle", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(140.0f, 140.0f));
    UiBuilder::AddImage(*knob, "joystick_handle", palette::kWhite);
    stickObject->AddComponent<engine::Joystick>();
    return handler;
}

}  // namespace

void SkillPanelPreview::Register(engine::Engine& engine) {
    // Nothing is built yet at this point; the lambda runs Build when the scene is opened under
    // this name.
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void SkillPanelPreview::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    game::DataTransfer& transfer = PreviewTransfer();
    PreviewServices::SetHeroTotals(transfer, 10.0f, 100.0f);

    PreviewStage::SketchCamera(e, -0.4f);
    BuildRoom(e);
    game::CharBase* hero = BuildHero(e);

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildTopBar(e, *canvas);
    game::JoystickHandler* joystick = BuildJoystick(e, *canvas);

    const PreviewServices::PanelManagers managers =
        PreviewServices::BuildPanelManagers(e, transfer);
    game::SkillManager* skills = PreviewServices::BuildSkillManager(e);
    game::SkillPanel* panel = SkillTemplates::CreateSkillPanel(e, canvas->GetTransform());
    skills->skillPanel = panel;
    PreviewServices::BuildPanelProvider(e, managers, joystick, hero, skills);

    auto* driver = e.CreateObject("LevelUp")->AddComponent<SkillPanelPreviewDriver>();
    driver->skillManager = skills;
    driver->joystick = joystick;
    // A null panel is handed on as null, and the driver then does no more than log a warning. Its
    // Start reads these fields, so they must be set by the time it runs.
    driver->skillPanel = panel != nullptr ? &panel->GetGameObject() : nullptr;
}

}  // namespace content
