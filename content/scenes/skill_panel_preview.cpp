/*
 * Puts together a self-contained scene: a room, the hero, a top bar, a joystick and the skill
 * panel, joined by the same manager objects that a run uses. Register ties Build to the scene
 * name, and Build does the work in a fixed order. It fills the shared transfer record first,
 * because BuildHero copies its numbers, then makes the camera, room, hero and canvas. The managers
 * follow, and their pointers go into the ManagerProvider and the driver. A hero or panel that
 * could not be made is passed on as null.
 */
#include "content/scenes/skill_panel_preview.h"

#include <string>

#include "content/scenes/skill_panel_preview_driver.h"
#include "content/skills/skill_list.h"
#include "content/skills/skill_list_loader.h"
#include "content/templates/hero_template.h"
#include "content/templates/skill_templates.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/color.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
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

constexpr Color kBackground{0.13f, 0.16f, 0.25f, 1.0f};
constexpr Color kFloor{0.55f, 0.80f, 0.72f, 1.0f};
constexpr Color kFloorTile{0.50f, 0.75f, 0.68f, 1.0f};
constexpr Color kWallColor{0.35f, 0.40f, 0.62f, 1.0f};
constexpr Color kCrate{0.95f, 0.66f, 0.36f, 1.0f};
constexpr Color kBarrel{0.99f, 0.83f, 0.38f, 1.0f};
// The alpha of 0.78 lets the room show through the bar; the other colours in this group are
// opaque.
constexpr Color kHudBack{0.09f, 0.11f, 0.19f, 0.78f};
constexpr Color kCream{1.0f, 0.97f, 0.90f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
constexpr Color kBadgeText{0.25f, 0.16f, 0.05f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A preview-only transfer record: the hero's numbers as the menu would hand them over.
game::DataTransfer& PreviewTransfer() {
    // Built on the first call and kept until the program ends, so the pointer that Build gives to
    // the scene loader stays valid after Build returns. Building the scene again reuses this same
    // record.
    static game::DataTransfer transfer;
    return transfer;
}

// Makes one coloured shape, turned by yaw degrees about the vertical axis. The position is the
// centre of the shape, so something that stands on the floor needs y at half its height: 0.45 for
// a crate 0.9 high. The object is returned so that callers can adjust its renderer.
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

// Lays the room out around kCentreZ. The floor spans x from -4.5 to 4.5 and z from -10 to 7, and
// the walls stand just outside those edges, so their inner faces meet the floor's border.
void BuildRoom(engine::Engine& e) {
    constexpr float kHalfWidth = 4.5f;
    // Deep enough to reach under the band and down to where the joystick sits in play.
    constexpr float kHalfDepth = 8.5f;
    constexpr float kCentreZ = -1.5f;
    constexpr float kWallHeight = 1.0f;
    constexpr float kThickness = 0.6f;
    // The box is 0.5 thick and centred at -0.25, which puts its top face at y = 0, the height the
    // props and the hero stand on.
    Body(e, "Floor", ShapeKind::Box, Vec3(0.0f, -0.25f, kCentreZ),
         Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth), kFloor)
        ->GetComponent<engine::ShapeRenderer>()
        ->castShadows = false;
    // Two columns of four tiles at x = -2.25 and 2.25. Even i goes left and odd i goes right,
    // shifted by 1.75 in z, half the row spacing of 3.5, so the columns are staggered: i = 0 gives
    // z = -8.75, i = 1 gives -7 and i = 7 gives 3.5.
    for (int i = 0; i < 8; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 2.25f;
        const float z = -8.75f + 3.5f * static_cast<float>(i / 2) + (i % 2 == 0 ? 0.0f : 1.75f);
        // Raised 0.005 above the floor's top face, since two surfaces at the same height would
        // flicker.
        Body(e, "Tile", ShapeKind::Quad, Vec3(x, 0.005f, z), Vec3(2.1f, 1.0f, 1.6f), kFloorTile)
            ->GetComponent<engine::ShapeRenderer>()
            ->castShadows = false;
    }
    const float y = kWallHeight * 0.5f;
    // One wall thickness longer than the floor at both ends, 17 + 1.2 = 18.2, so the side walls
    // also close the corners. The near and far walls can then stay as wide as the floor.
    const float side = 2.0f * kHalfDepth + 2.0f * kThickness;
    Body(e, "WallLeft", ShapeKind::Box, Vec3(-kHalfWidth - kThickness * 0.5f, y, kCentreZ),
         Vec3(kThickness, kWallHeight, side), kWallColor);
    Body(e, "WallRight", ShapeKind::Box, Vec3(kHalfWidth + kThickness * 0.5f, y, kCentreZ),
         Vec3(kThickness, kWallHeight, side), kWallColor);
    Body(e, "WallNear", ShapeKind::Box, Vec3(0.0f, y, kCentreZ - kHalfDepth - kThickness * 0.5f),
         Vec3(2.0f * kHalfWidth, kWallHeight, kThickness), kWallColor);
    // The far wall with the gap of the cleared room's opened gate.
    const float farZ = kCentreZ + kHalfDepth + kThickness * 0.5f;
    // Covers x from -4.5 to -1. With its mirror image from 1 to 4.5 this leaves an opening 2 units
    // wide in the middle. The numbers are written out, so they must change along with kHalfWidth.
    Body(e, "WallFarLeft", ShapeKind::Box, Vec3(-2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), kWallColor);
    Body(e, "WallFarRight", ShapeKind::Box, Vec3(2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), kWallColor);
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.9f, 0.45f, 4.2f), Vec3(0.9f), kCrate, 20.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.1f, 0.35f, 5.0f), Vec3(0.7f), kCrate, -15.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(3.0f, 0.4f, -4.6f), Vec3(0.8f), kCrate, 35.0f);
    Body(e, "Barrel", ShapeKind::Cylinder, Vec3(-3.1f, 0.45f, -7.6f), Vec3(0.8f, 0.9f, 0.8f),
         kBarrel);
}

// Returns null when the template gives no object or the object has no CharBase; Build hands that
// null on to the provider. The transfer record must be filled before this call.
game::CharBase* BuildHero(engine::Engine& e) {
    GameObject* hero = e.Instantiate(HeroTemplate::kName, Vec3(0.6f, 0.0f, -6.0f));
    auto* body = hero != nullptr ? hero->GetComponent<game::CharBase>() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    // The numbers the world manager's set-up would give it; the skill manager reads them.
    const game::Stats& stats = PreviewTransfer().characterStats;
    body->charStats.damage = stats.attackDamage;
    body->charStats.maxHealth = stats.charachterHP;
    // Current and maximum health come from the same number, so the hero starts at full health.
    body->charStats.currentHealth = stats.charachterHP;
    return body;
}

// Places the camera above and behind the target and turns it to look there, a downward tilt of
// about 54 degrees from the 14 and 10.1 offsets. The projection is orthographic, so the visible
// area follows from orthographicSize and not from the distance.
void BuildCamera(engine::Engine& e) {
    GameObject* go = e.CreateObject("Main Camera");
    const Vec3 target(0.0f, 0.0f, -0.4f);
    go->GetTransform().SetPosition(target + Vec3(0.0f, 14.0f, -10.1f));
    go->GetTransform().LookAt(target);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.2f;
    cam->backgroundColor = kBackground;
}

// Makes a child of parent with both anchors on one point. The size is therefore fixed and does not
// stretch with the parent, and position is an offset from that anchor point.
GameObject* Element(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::Image* AddImage(GameObject& go, const char* sprite, const Color& color) {
    auto* image = go.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures made here take no pointer input, so they cannot get in the way of the joystick or
    // the panel.
    image->raycastTarget = false;
    return image;
}

engine::Label* AddLabel(GameObject& go, const std::string& text, float size, const Color& color,
                        engine::Label::Alignment alignment) {
    auto* label = go.AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->bold = true;
    return label;
}

// The run's top bar as the player sees it at the level-up: the gold so far, the new level
// and the emptied experience bar.
void BuildTopBar(engine::Engine& e, GameObject& canvas) {
    GameObject* bar =
        Element(e, canvas, "TopBar", Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(1020.0f, 150.0f));
    AddImage(*bar, "panel", kHudBack);
    GameObject* coin =
        Element(e, *bar, "CoinIcon", Vec2(0.0f, 0.5f), Vec2(80.0f, 0.0f), Vec2(92.0f, 92.0f));
    AddImage(*coin, "coin", kWhite);
    GameObject* gold =
        Element(e, *bar, "GoldText", Vec2(0.0f, 0.5f), Vec2(235.0f, 0.0f), Vec2(200.0f, 80.0f));
    AddLabel(*gold, "148", 54.0f, kCream, engine::Label::Alignment::MiddleLeft);
    // Only a picture of a button: it gets an image and an icon but nothing that reacts to a press.
    GameObject* pause =
        Element(e, *bar, "PauseButton", Vec2(1.0f, 0.5f), Vec2(-80.0f, 0.0f), Vec2(112.0f, 112.0f));
    AddImage(*pause, "button", Color(0.30f, 0.58f, 0.98f, 1.0f));
    GameObject* pauseIcon =
        Element(e, *pause, "Icon", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(64.0f, 64.0f));
    AddImage(*pauseIcon, "pause", kWhite);

    // The bar and the level badge share y = -250 and sit side by side. Measured from their
    // centres, the bar runs from x = -330 to 430 and the badge from -449 to -331, so a change to
    // one width or offset needs a matching change to the other.
    GameObject* xpBack = Element(e, canvas, "ExperienceBar", Vec2(0.5f, 1.0f), Vec2(50.0f, -250.0f),
                                 Vec2(760.0f, 44.0f));
    AddImage(*xpBack, "bar_bg", Color(0.08f, 0.10f, 0.18f, 0.85f));
    // Smaller than its background by 12 in both directions, which leaves a rim of 6 on each side.
    GameObject* xpFill =
        Element(e, *xpBack, "Fill", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(748.0f, 32.0f));
    engine::Image* fill = AddImage(*xpFill, "bar_fill", kGold);
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // The fill is drawn by fraction, so zero shows an empty bar while the rectangle keeps its full
    // size.
    fill->fillAmount = 0.0f;
    GameObject* level = Element(e, canvas, "LevelBadge", Vec2(0.5f, 1.0f), Vec2(-390.0f, -250.0f),
                                Vec2(118.0f, 96.0f));
    AddImage(*level, "button", kGold);
    AddLabel(*level, "Lv.2", 44.0f, kBadgeText, engine::Label::Alignment::MiddleCenter);
}

// Builds a touch zone along the bottom of the canvas, with the stick inside it, and returns the
// handler that both the provider and the driver need.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& canvas) {
    GameObject* zone = e.CreateObject("JoystickHandler", &canvas.GetTransform());
    auto* rt = zone->AddComponent<engine::RectTransform>();
    // Anchored to the whole bottom edge with the pivot at the bottom, so the zone is as wide as
    // the canvas and reaches 700 up from its lower border. The zero width in the size delta adds
    // nothing to the stretched width.
    rt->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rt->SetPivot(Vec2(0.5f, 0.0f));
    rt->SetSizeDelta(Vec2(0.0f, 700.0f));
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    GameObject* stickObject = e.CreateObject("Joystick", &zone->GetTransform());
    auto* stickRect = stickObject->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners and a zero size delta make the stick's rectangle fill the zone.
    stickRect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    stickRect->SetSizeDelta(Vec2(0.0f));
    GameObject* base =
        Element(e, *stickObject, "Background", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(300.0f, 300.0f));
    AddImage(*base, "joystick_base", kWhite);
    GameObject* knob =
        Element(e, *base, "Handle", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(140.0f, 140.0f));
    AddImage(*knob, "joystick_handle", kWhite);
    // Added after the base and the knob, so both children are already in place when the component
    // is attached.
    stickObject->AddComponent<engine::Joystick>();
    return handler;
}

}  // namespace

void SkillPanelPreview::Register(engine::Engine& engine) {
    // The lambda only forwards to Build, so objects are created when the scene is built and not at
    // registration.
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void SkillPanelPreview::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    game::DataTransfer& transfer = PreviewTransfer();
    // Must come before BuildHero, which copies these numbers into the hero's damage and health.
    transfer.characterStats.attackDamage = 10.0f;
    transfer.characterStats.charachterHP = 100.0f;

    BuildCamera(e);
    BuildRoom(e);
    game::CharBase* hero = BuildHero(e);

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildTopBar(e, *canvas);
    game::JoystickHandler* joystick = BuildJoystick(e, *canvas);

    GameObject* services = e.CreateObject("Services");
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* ui = services->AddComponent<game::UIManager>();

    auto* skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    // The skills go into the manager before the panel is made and attached to it, so the manager
    // is never left with a panel but no skills.
    SkillListLoader::LoadDefault(e.GetLog()).ApplyTo(*skills);
    game::SkillPanel* panel = SkillTemplates::CreateSkillPanel(e, canvas->GetTransform());
    skills->skillPanel = panel;

    // The provider gathers the pointers in one place. It is filled after the objects it names
    // exist, and mainCharacter may be null here.
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->mainCharacter = hero;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
    provider->skillManager = skills;

    auto* driver = e.CreateObject("LevelUp")->AddComponent<SkillPanelPreviewDriver>();
    driver->skillManager = skills;
    driver->joystick = joystick;
    // The driver wants the panel's game object, not the component, so a missing panel has to be
    // checked before it is dereferenced.
    driver->skillPanel = panel != nullptr ? &panel->GetGameObject() : nullptr;
}

}  // namespace content
