/*
 * Stages a still picture of a run, with room, enemies and hero made of plain shapes, so that the
 * real run panels can be shown over it. Three scene names lead to the same Build and differ only
 * in the Ending given to the preview driver. Build sets the hero's stats first, then makes the
 * world, the managers, the panels and the stick, and connects them through a ManagerProvider. The
 * driver is added at the end with the UI manager, the game manager and a sample reward.
 */
#include "content/scenes/run_panels_preview.h"

#include <memory>

#include "content/scenes/run_panels_preview_driver.h"
#include "content/skills/skill_list.h"
#include "content/skills/skill_list_loader.h"
#include "content/templates/run_panels.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/color.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/common/item_reward_map.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/tolmi_char.h"
#include "game/progress/item_base.h"
#include "game/run/data_transfer.h"
#include "game/run/game_manager.h"
#include "game/run/manager_provider.h"
#include "game/run/scene_loader.h"
#include "game/run_ui/ui_manager.h"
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

constexpr Color kBackground{0.13f, 0.16f, 0.25f, 1.0f};
constexpr Color kFloor{0.55f, 0.80f, 0.72f, 1.0f};
constexpr Color kFloorTile{0.50f, 0.75f, 0.68f, 1.0f};
constexpr Color kWall{0.35f, 0.40f, 0.62f, 1.0f};
constexpr Color kHero{0.98f, 0.96f, 0.92f, 1.0f};
constexpr Color kHeroNose{0.25f, 0.75f, 0.85f, 1.0f};
constexpr Color kEnemy{0.93f, 0.42f, 0.45f, 1.0f};
constexpr Color kCrate{0.95f, 0.66f, 0.36f, 1.0f};
constexpr Color kGatePost{0.99f, 0.83f, 0.38f, 1.0f};
constexpr Color kBarBack{0.08f, 0.09f, 0.15f, 0.9f};
constexpr Color kHeroBar{0.35f, 0.90f, 0.40f, 1.0f};
constexpr Color kEnemyBar{0.92f, 0.25f, 0.22f, 1.0f};

// One static object for the three scenes: Build writes the stats, BuildHero reads them, and the
// scene loader keeps its address.
game::DataTransfer& PreviewTransfer() {
    static game::DataTransfer transfer;
    return transfer;
}

// The sample reward's items live as long as the application, like every item asset.
const game::ItemBase& SampleItem(bool weapon) {
    // The first call creates both items, whichever is asked for. Later calls return the same
    // references, so their addresses may be stored.
    static const game::ItemBase sword = [] {
        game::ItemBase item("Preview_Sword");
        item.itemName = "Ember Blade";
        item.itemGroup = "Weapon";
        item.itemImage = "sword";
        item.itemImageFrame = "panel";
        return item;
    }();
    static const game::ItemBase helmet = [] {
        game::ItemBase item("Preview_Helmet");
        item.itemName = "Iron Helm";
        item.itemGroup = "Helmet";
        item.itemImage = "helmet";
        item.itemImageFrame = "panel";
        return item;
    }();
    return weapon ? sword : helmet;
}

game::Reward SampleReward() {
    game::Reward reward;
    reward.gold = 185;
    reward.weaponScroll = 3;
    reward.helmetScroll = 1;
    reward.ringScroll = 2;
    reward.exp = 26;
    // Each call makes a new map, but copies of the returned reward share it through the
    // shared_ptr. The map takes the items by address, which is why they must be the static ones
    // from SampleItem and not locals.
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    reward.itemRewards->Add(&SampleItem(true), 1);
    reward.itemRewards->Add(&SampleItem(false), 1);
    return reward;
}

// A shape without a collider, for show only. The size goes to the renderer and not to the
// transform's scale, so children such as the bars and the hero's nose keep their own size.
GameObject* Body(engine::Engine& e, const char* name, ShapeKind kind, const Vec3& position,
                 const Vec3& size, const Color& color, float yaw = 0.0f) {
    GameObject* go = e.CreateObject(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    auto* shape = go->AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    return go;
}

// Needs an object that has a ShapeRenderer, as those from Body do; the lookup is not checked.
void Flat(GameObject& go) {
    go.GetComponent<engine::ShapeRenderer>()->castShadows = false;
}

// A bar over a body, turned to the camera like the game's own bars.
void WorldBar(engine::Engine& e, GameObject& body, float height, const Color& color, float fill) {
    GameObject* canvas = e.CreateObject("HealthBar", &body.GetTransform());
    canvas->GetTransform().SetLocalPosition(Vec3(0.0f, height, 0.0f));
    // Turns canvas units into world units: 120 by 22 becomes 1.32 by about 0.24, a little wider
    // than the 0.8 of a body.
    canvas->GetTransform().SetLocalScale(Vec3(0.011f));
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(120.0f, 22.0f));
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* back = canvas->AddComponent<engine::Image>();
    back->sprite = "bar_bg";
    back->color = kBarBack;
    GameObject* fillObject = e.CreateObject("Fill", &canvas->GetTransform());
    // 112 by 14 inside 120 by 22 leaves a border of 4 on all sides.
    fillObject->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(112.0f, 14.0f));
    auto* image = fillObject->AddComponent<engine::Image>();
    image->sprite = "bar_fill";
    image->color = color;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    // A fraction from 0 to 1, set once; nothing here ties it to a body's health.
    image->fillAmount = fill;
}

void BuildRoom(engine::Engine& e) {
    constexpr float kHalfWidth = 4.5f;
    constexpr float kHalfDepth = 7.0f;
    constexpr float kWallHeight = 1.0f;
    constexpr float kThickness = 0.6f;
    Flat(*Body(e, "Floor", ShapeKind::Box, Vec3(0.0f, -0.25f, 0.0f),
               Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth), kFloor));
    for (int i = 0; i < 6; ++i) {
        // Even i goes left and odd i right. The integer division i / 2 gives the pair, and the
        // right tile is half a step further on: i = 2 gives (-2.25, -1.75) and i = 3 gives (2.25,
        // 0).
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 2.25f;
        const float z = -5.25f + 3.5f * static_cast<float>(i / 2) + (i % 2 == 0 ? 0.0f : 1.75f);
        Flat(*Body(e, "Tile", ShapeKind::Quad, Vec3(x, 0.005f, z), Vec3(2.1f, 1.0f, 1.6f),
                   kFloorTile));
    }
    const float y = kWallHeight * 0.5f;
    // 14 + 1.2 = 15.2, so the side walls also cover the corners beside the near and far walls.
    const float side = 2.0f * kHalfDepth + 2.0f * kThickness;
    Body(e, "WallLeft", ShapeKind::Box, Vec3(-kHalfWidth - kThickness * 0.5f, y, 0.0f),
         Vec3(kThickness, kWallHeight, side), kWall);
    Body(e, "WallRight", ShapeKind::Box, Vec3(kHalfWidth + kThickness * 0.5f, y, 0.0f),
         Vec3(kThickness, kWallHeight, side), kWall);
    Body(e, "WallNear", ShapeKind::Box, Vec3(0.0f, y, -kHalfDepth - kThickness * 0.5f),
         Vec3(2.0f * kHalfWidth, kWallHeight, kThickness), kWall);
    // The far wall is in two parts, -4.5 to -1 and 1 to 4.5, which leaves a gateway 2 wide. The
    // posts stand on the two inner ends, and being 0.5 thick they leave 1.5 clear.
    const float farZ = kHalfDepth + kThickness * 0.5f;
    Body(e, "WallFarLeft", ShapeKind::Box, Vec3(-2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), kWall);
    Body(e, "WallFarRight", ShapeKind::Box, Vec3(2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), kWall);
    Body(e, "GatePostLeft", ShapeKind::Cylinder, Vec3(-1.0f, 0.9f, farZ), Vec3(0.5f, 1.8f, 0.5f),
         kGatePost);
    Body(e, "GatePostRight", ShapeKind::Cylinder, Vec3(1.0f, 0.9f, farZ), Vec3(0.5f, 1.8f, 0.5f),
         kGatePost);
    // The y of each crate is half its size, 0.45 for 0.9, so it rests on the floor at 0. A crate
    // of another size needs another y.
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.9f, 0.45f, 4.2f), Vec3(0.9f), kCrate, 20.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.1f, 0.35f, 5.0f), Vec3(0.7f), kCrate, -15.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(3.0f, 0.4f, -4.6f), Vec3(0.8f), kCrate, 35.0f);

    const Vec3 enemies[] = {{-1.6f, 0.7f, 3.2f}, {1.9f, 0.7f, 2.4f}, {0.3f, 0.7f, 4.9f}};
    // Matched to the positions above by index; the loop runs to 3, so both arrays must have at
    // least three entries.
    const float health[] = {0.8f, 0.45f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* enemy = Body(e, "Enemy", ShapeKind::Capsule, enemies[i], Vec3(0.8f, 1.4f, 0.8f),
                                 kEnemy, 180.0f);
        WorldBar(e, *enemy, 1.25f, kEnemyBar, health[i]);
    }
}

game::CharBase* BuildHero(engine::Engine& e) {
    // 0.75 is half the height of 1.5, so the capsule touches the floor.
    GameObject* hero = Body(e, "Hero", ShapeKind::Capsule, Vec3(0.4f, 0.75f, -2.6f),
                            Vec3(0.8f, 1.5f, 0.8f), kHero, 10.0f);
    GameObject* nose = e.CreateObject("Nose", &hero->GetTransform());
    // The sphere reaches 0.38 + 0.14 = 0.52 forward while the body's radius is 0.4, so it sticks
    // out and shows which way the hero faces.
    nose->GetTransform().SetLocalPosition(Vec3(0.0f, 0.25f, 0.38f));
    auto* noseShape = nose->AddComponent<engine::ShapeRenderer>();
    noseShape->shape = ShapeKind::Sphere;
    noseShape->size = Vec3(0.28f);
    noseShape->color = kHeroNose;
    noseShape->castShadows = false;
    WorldBar(e, *hero, 1.35f, kHeroBar, 0.85f);
    auto* body = hero->AddComponent<game::TolmiChar>();
    // Read from the shared transfer, so Build has to write the stats before it calls this;
    // otherwise the hero would take whatever was there before.
    const game::Stats& stats = PreviewTransfer().characterStats;
    body->charStats.damage = stats.attackDamage;
    body->charStats.maxHealth = stats.charachterHP;
    body->charStats.currentHealth = stats.charachterHP;
    return body;
}

// No CameraService is added, as the view does not have to follow the hero.
void BuildCamera(engine::Engine& e) {
    GameObject* go = e.CreateObject("Main Camera");
    const Vec3 target(0.0f, 0.0f, 0.6f);
    go->GetTransform().SetPosition(target + Vec3(0.0f, 14.0f, -10.1f));
    go->GetTransform().LookAt(target);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.2f;
    cam->backgroundColor = kBackground;
}

// A floating stick over the lower half: it shows where the thumb lands.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& layer) {
    GameObject* zone = e.CreateObject("Joystick", &layer.GetTransform());
    auto* rect = zone->AddComponent<engine::RectTransform>();
    // Anchored along the bottom edge with the pivot there too, so the zone grows upwards: its
    // height can be changed without a new position.
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rect->SetPivot(Vec2(0.5f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 760.0f));
    GameObject* base = e.CreateObject("Background", &zone->GetTransform());
    base->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(300.0f));
    auto* baseImage = base->AddComponent<engine::Image>();
    baseImage->sprite = "joystick_base";
    baseImage->raycastTarget = false;
    // Under the base, so it moves with it; 135 against the base's 300 leaves room for travel on
    // every side.
    GameObject* handle = e.CreateObject("Handle", &base->GetTransform());
    handle->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(135.0f));
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->sprite = "joystick_handle";
    handleImage->raycastTarget = false;
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;
    stick->deadZone = 0.1f;
    return zone->AddComponent<game::JoystickHandler>();
}

// Shared by the three scenes; the ending is only passed on to the driver and changes nothing in
// the layout.
void Build(engine::Engine& e, Ending ending) {
    game::DataTransfer& transfer = PreviewTransfer();
    // Has to come before BuildHero, which copies these values into the hero's charStats.
    transfer.characterStats.attackDamage = 10.0f;
    transfer.characterStats.charachterHP = 100.0f;

    BuildCamera(e);
    BuildRoom(e);
    game::CharBase* hero = BuildHero(e);

    GameObject* services = e.CreateObject("Services");
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    auto* gameManager = services->AddComponent<game::GameManager>();
    // Created before the panels, because RunPanels::Build takes it as an argument.
    auto* ui = services->AddComponent<game::UIManager>();

    RunCanvas run = RunPanels::Build(e, ui);
    // The stick goes on the layer that the panels set aside for it, so the canvas must exist
    // first.
    game::JoystickHandler* joystick = BuildJoystick(e, *run.joystickLayer);

    auto* skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    // The skill list is loaded anew for each scene and copied or applied to this manager at once;
    // the engine's log is passed in for the loader's use.
    SkillListLoader::LoadDefault(e.GetLog()).ApplyTo(*skills);
    skills->skillPanel = run.skillPanel;

    // Takes the pointers made so far and so follows all of them. This preview has no camera
    // service or world manager to hand over.
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->mainCharacter = hero;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
    provider->skillManager = skills;

    auto* driver = e.CreateObject("PreviewRun")->AddComponent<RunPanelsPreviewDriver>();
    driver->ending = ending;
    driver->uiManager = ui;
    driver->gameManager = gameManager;
    // Built afresh here, so each driver has its own reward map, though the items in it are shared.
    driver->reward = SampleReward();
}

}  // namespace

// The lambdas capture nothing: each has its ending written in, and Build runs only when the scene
// registry calls the one for the chosen name.
void RunPanelsPreview::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::None); });
    engine.Scenes().Register(kSuccessName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::Success); });
    engine.Scenes().Register(kFailName,
                             [](engine::Engine& e, engine::Scene&) { Build(e, Ending::Fail); });
}

}  // namespace content
