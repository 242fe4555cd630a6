/*
 * Registers three scenes that share one builder and differ only in the ending handed to the
 * driver. The builder sketches a room with enemies and a hero, puts the run's managers, panels and
 * joystick over it, and ties them together through the panel provider. It runs in dependency
 * order, since each later piece takes pointers made by an earlier one. The driver comes last and
 * plays the run from its own Start and Update.
 */
#include "content/dev/run_panels_preview.h"

#include <memory>

#include "content/dev/preview_services.h"
#include "content/dev/preview_stage.h"
#include "content/dev/run_panels_preview_driver.h"
#include "content/kit/palette.h"
#include "content/templates/run_panels.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/tolmi_char.h"
#include "game/progress/item_base.h"
#include "game/run/game_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/data_transfer.h"
#include "game/services/item_reward_map.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;
using Ending = RunPanelsPreviewDriver::Ending;

constexpr Color kHeroNose{0.25f, 0.75f, 0.85f, 1.0f};
constexpr Color kBarBack{0.08f, 0.09f, 0.15f, 0.9f};
constexpr Color kHeroBar{0.35f, 0.90f, 0.40f, 1.0f};
constexpr Color kEnemyBar{0.92f, 0.25f, 0.22f, 1.0f};

game::DataTransfer& PreviewTransfer() {
    // One transfer serves all three scenes and lives until the program ends, so Build sets the
    // hero's totals again each time instead of relying on a fresh object.
    static game::DataTransfer transfer;
    return transfer;
}

game::ItemBase PreviewItem(const char* assetName, const char* name, const char* group,
                           const char* image) {
    game::ItemBase item(assetName);
    item.itemName = name;
    item.itemGroup = group;
    item.itemImage = image;
    item.itemImageFrame = "panel";
    return item;
}

// The sample reward's items live as long as the application, like every item asset.
const game::ItemBase& SampleItem(bool weapon) {
    // The reward map is given the addresses of these items, so they must outlive each reward;
    // function statics are built on first use and never move.
    static const game::ItemBase sword =
        PreviewItem("Preview_Sword", "Ember Blade", "Weapon", "sword");
    static const game::ItemBase helmet =
        PreviewItem("Preview_Helmet", "Iron Helm", "Helmet", "helmet");
    return weapon ? sword : helmet;
}

game::Reward SampleReward() {
    game::Reward reward;
    reward.gold = 185;
    reward.weaponScroll = 3;
    reward.helmetScroll = 1;
    reward.ringScroll = 2;
    reward.exp = 26;
    // Each call makes its own map, so two rewards from here do not share item counts.
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    reward.itemRewards->Add(&SampleItem(true), 1);
    reward.itemRewards->Add(&SampleItem(false), 1);
    return reward;
}

// A bar over a body, turned to the camera like the game's own bars.
void WorldBar(engine::Engine& e, GameObject& body, float height, const Color& color, float fill) {
    // The canvas is a child of the body, so its height counts from the body's centre: 1.25 over an
    // enemy 1.4 tall is 0.55 above its top.
    GameObject* canvas = e.CreateObject("HealthBar", &body.GetTransform());
    canvas->GetTransform().SetLocalPosition(Vec3(0.0f, height, 0.0f));
    // Sizes below are in canvas units and this scale brings them down to the world: 120 by 22
    // becomes about 1.32 by 0.24.
    canvas->GetTransform().SetLocalScale(Vec3(0.011f));
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(120.0f, 22.0f));
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* back = canvas->AddComponent<engine::Image>();
    back->sprite = "bar_bg";
    back->color = kBarBack;
    GameObject* fillObject = e.CreateObject("Fill", &canvas->GetTransform());
    // At 112 by 14 inside 120 by 22, the fill leaves a border of 4 units of the back on each side.
    fillObject->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(112.0f, 14.0f));
    auto* image = fillObject->AddComponent<engine::Image>();
    image->sprite = "bar_fill";
    image->color = color;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    // A share from 0 to 1 of the full width; the hero's 0.85 shows about 95 of the 112 units.
    image->fillAmount = fill;
}

void BuildRoom(engine::Engine& e) {
    const float farZ = PreviewStage::SketchRoom(
        e, {.halfDepth = 7.0f, .centreZ = 0.0f, .tileCount = 6, .firstTileZ = -5.25f});
    // The posts stand at x = -1 and 1, the inner ends of the two far wall pieces, and so frame the
    // gap. With half depth 7 and wall thickness 0.6, farZ is 7.3.
    PreviewStage::Body(e, "GatePostLeft", ShapeKind::Cylinder, Vec3(-1.0f, 0.9f, farZ),
                       Vec3(0.5f, 1.8f, 0.5f), palette::kPillar);
    PreviewStage::Body(e, "GatePostRight", ShapeKind::Cylinder, Vec3(1.0f, 0.9f, farZ),
                       Vec3(0.5f, 1.8f, 0.5f), palette::kPillar);
    PreviewStage::SketchCrates(e);

    // Positions and health shares are paired by index, and the loop's bound is written out, so a
    // new enemy needs an entry in both arrays and a higher bound.
    const Vec3 enemies[] = {{-1.6f, 0.7f, 3.2f}, {1.9f, 0.7f, 2.4f}, {0.3f, 0.7f, 4.9f}};
    const float health[] = {0.8f, 0.45f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Turned half round, the enemies face the near side, where the hero stands.
        GameObject* enemy = PreviewStage::Body(e, "Enemy", ShapeKind::Capsule, enemies[i],
                                               Vec3(0.8f, 1.4f, 0.8f), palette::kEnemy, 180.0f);
        WorldBar(e, *enemy, 1.25f, kEnemyBar, health[i]);
    }
}

game::CharBase* BuildHero(engine::Engine& e) {
    GameObject* hero = PreviewStage::Body(e, "Hero", ShapeKind::Capsule, Vec3(0.4f, 0.75f, -2.6f),
                                          Vec3(0.8f, 1.5f, 0.8f), palette::kHero, 10.0f);
    GameObject* nose = e.CreateObject("Nose", &hero->GetTransform());
    // Local to the hero, so the nose turns with it and marks its front. Its radius of 0.14 at 0.38
    // reaches 0.52, past the capsule's 0.4.
    nose->GetTransform().SetLocalPosition(Vec3(0.0f, 0.25f, 0.38f));
    auto* noseShape = nose->AddComponent<engine::ShapeRenderer>();
    noseShape->shape = ShapeKind::Sphere;
    noseShape->size = Vec3(0.28f);
    noseShape->color = kHeroNose;
    noseShape->castShadows = false;
    WorldBar(e, *hero, 1.35f, kHeroBar, 0.85f);
    auto* body = hero->AddComponent<game::TolmiChar>();
    // Build has put the totals into the transfer before this call; keep that order.
    PreviewServices::GiveHeroTotals(*body, PreviewTransfer());
    return body;
}

// A floating stick over the lower half: it shows where the thumb lands.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& layer) {
    GameObject* zone = e.CreateObject("Joystick", &layer.GetTransform());
    auto* rect = zone->AddComponent<engine::RectTransform>();
    // Anchored to both ends of the bottom edge with a width delta of 0, the zone is as wide as its
    // layer; with the pivot at the bottom it rises 760 units from there.
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rect->SetPivot(Vec2(0.5f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 760.0f));
    GameObject* base = e.CreateObject("Background", &zone->GetTransform());
    base->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(300.0f));
    auto* baseImage = base->AddComponent<engine::Image>();
    baseImage->sprite = "joystick_base";
    // Neither picture is a raycast target, so touches are left to the zone around them.
    baseImage->raycastTarget = false;
    GameObject* handle = e.CreateObject("Handle", &base->GetTransform());
    handle->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(135.0f));
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->sprite = "joystick_handle";
    handleImage->raycastTarget = false;
    // The stick is added once Background and Handle exist beneath the zone; no reference to them
    // is handed over here.
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;
    stick->deadZone = 0.1f;
    return zone->AddComponent<game::JoystickHandler>();
}

void Build(engine::Engine& e, Ending ending) {
    game::DataTransfer& transfer = PreviewTransfer();
    PreviewServices::SetHeroTotals(transfer, 10.0f, 100.0f);

    PreviewStage::SketchCamera(e, 0.6f);
    BuildRoom(e);
    game::CharBase* hero = BuildHero(e);

    const PreviewServices::PanelManagers managers =
        PreviewServices::BuildPanelManagers(e, transfer);
    // The panels need the UI manager, and the joystick needs the layer that the panels create, so
    // the managers come first.
    RunCanvas run = RunPanels::Build(e, managers.ui);
    game::JoystickHandler* joystick = BuildJoystick(e, *run.joystickLayer);

    game::SkillManager* skills = PreviewServices::BuildSkillManager(e);
    // The skill manager is made without its panel and gets it here, before the provider receives
    // the manager.
    skills->skillPanel = run.skillPanel;
    PreviewServices::BuildPanelProvider(e, managers, joystick, hero, skills);

    auto* driver = e.CreateObject("PreviewRun")->AddComponent<RunPanelsPreviewDriver>();
    // The driver's Start reads these fields, so they are filled in the same call that adds it. The
    // reward is set for each ending but used only by Success and Fail.
    driver->ending = ending;
    driver->uiManager = managers.ui;
    driver->gameManager = managers.gameManager;
    driver->reward = SampleReward();
}

}  // namespace

void RunPanelsPreview::Register(engine::Engine& engine) {
    // The lambdas capture nothing; the ending is fixed in each body, and the scene argument is not
    // needed.
    engine.Scenes().Register(kName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::None); });
    engine.Scenes().Register(kSuccessName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::Success); });
    engine.Scenes().Register(kFailName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::Fail); });
}

}  // namespace content
