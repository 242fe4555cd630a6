/*
 * Sets up a walled yard where the hero meets four area-attack enemies, and registers it as a
 * scene. Register first adds the template groups that are not there yet; Build runs later, when
 * the scene is made. Build goes from layer names and hero stats through yard, camera, hero and
 * enemies to the UI and the services, and ends by handing the collected pointers to a
 * ManagerProvider. The hero's stats travel in one static DataTransfer, to which the scene loader
 * also points.
 */
#include "content/scenes/attack_preview.h"

#include <array>

#include "content/scenes/attack_preview_room.h"
#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/color.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run/camera_service.h"
#include "game/run/data_transfer.h"
#include "game/run/game_manager.h"
#include "game/run/manager_provider.h"
#include "game/run/scene_loader.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

// Half extents: the floor is 13 by 22. Ground and walls are derived from them, but the tile sizes
// and counts in BuildYard are written out as numbers and have to be changed along with them.
constexpr float kHalfWidth = 6.5f;   // floor, along x
constexpr float kHalfDepth = 11.0f;  // floor, along z
constexpr float kWallHeight = 1.8f;
constexpr float kWallThickness = 0.5f;
// The ground runs on past the walls: a dash is not stopped by walls, and a wretched that
// overshoots the hero must still land on something.
constexpr float kGroundMargin = 14.0f;

// The name is a bare pointer, so an entry must point to a string that lives as long as the table,
// as the template constants do.
struct Placement {
    const char* enemyTemplate;
    Vec3 position;
};
constexpr std::array<Placement, 4> kEnemies{{
    {AreaAttackTemplates::kFlyer, Vec3(-3.5f, 0.0f, 1.5f)},
    {AreaAttackTemplates::kWretched, Vec3(3.5f, 0.0f, 0.5f)},
    {AreaAttackTemplates::kMage, Vec3(-3.0f, 0.0f, 6.5f)},
    {AreaAttackTemplates::kShaman, Vec3(3.0f, 0.0f, 6.5f)},
}};

constexpr Color kOutsideColor{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kFloorColor{0.33f, 0.38f, 0.42f, 1.0f};
constexpr Color kTileColor{0.30f, 0.35f, 0.39f, 1.0f};
constexpr Color kWallColor{0.42f, 0.38f, 0.46f, 1.0f};
constexpr Color kBackground{0.10f, 0.11f, 0.17f, 1.0f};

constexpr float kHeroDamage = 10.0f;

// Collider and drawn box get the same size, so what is seen is what is hit. The position is the
// centre: a wall 1.8 tall needs y 0.9 to stand on the ground.
GameObject* Block(engine::Engine& e, const char* name, const Vec3& position, const Vec3& size,
                  const Color& color, int layer) {
    GameObject* block = e.CreateObject(name);
    block->GetTransform().SetPosition(position);
    block->SetLayer(layer);
    block->AddComponent<engine::BoxCollider>(size);
    auto* shape = block->AddComponent<engine::ShapeRenderer>();
    shape->shape = ShapeKind::Box;
    shape->size = size;
    shape->color = color;
    return block;
}

void BuildYard(engine::Engine& e) {
    const int ground = HeroTemplate::kGroundLayer;
    // With the margin the block is 2 * (6.5 + 14) = 41 by 2 * (11 + 14) = 50. Being 0.5 thick
    // around -0.25, it has its top at 0, the height at which hero and enemies are placed. Block
    // has just added the ShapeRenderer, so the lookup finds one.
    Block(e, "Ground", Vec3(0.0f, -0.25f, 0.0f),
          Vec3(2.0f * (kHalfWidth + kGroundMargin), 0.5f, 2.0f * (kHalfDepth + kGroundMargin)),
          kOutsideColor, ground)
        ->GetComponent<engine::ShapeRenderer>()
        ->castShadows = false;
    // A picture only: it has no collider, and the ground block below carries the weight. The lift
    // of 0.002, and 0.004 for the tiles, keeps the surfaces out of one plane, where they would
    // flicker.
    GameObject* floor = e.CreateObject("Floor");
    floor->GetTransform().SetPosition(Vec3(0.0f, 0.002f, 0.0f));
    auto* floorShape = floor->AddComponent<engine::ShapeRenderer>();
    floorShape->shape = ShapeKind::Quad;
    floorShape->size = Vec3(2.0f * kHalfWidth, 1.0f, 2.0f * kHalfDepth);
    floorShape->color = kFloorColor;
    floorShape->castShadows = false;
    // A checker of darker tiles gives the eye a scale for the lines and areas.
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Dropping the odd sums leaves three tiles in each row of six, 33 in all; the lighter
            // floor shows in the other cells.
            if ((row + col) % 2 != 0) {
                continue;
            }
            GameObject* tile = e.CreateObject("Tile");
            // Six columns of 2.1667 fill the width of 13 and eleven rows of 2 the depth of 22. The
            // first centre is at -6.5 + 1.0833 = -5.4167 and the last near 5.4167, so the pattern
            // ends at the walls.
            tile->GetTransform().SetPosition(
                Vec3(-kHalfWidth + 1.0833f + 2.1667f * static_cast<float>(col), 0.004f,
                     -kHalfDepth + 1.0f + 2.0f * static_cast<float>(row)));
            auto* shape = tile->AddComponent<engine::ShapeRenderer>();
            shape->shape = ShapeKind::Quad;
            shape->size = Vec3(2.1667f, 1.0f, 2.0f);
            shape->color = kTileColor;
            shape->castShadows = false;
        }
    }
    const float y = 0.5f * kWallHeight;
    // The side walls, 22 + 1 = 23 long, run past the floor by one thickness at each end and close
    // the corners; the end walls fit between them. Each centre lies half a thickness outside, so
    // the inner face is on the floor's edge: -6.75 + 0.25 = -6.5.
    const float sideLength = 2.0f * kHalfDepth + 2.0f * kWallThickness;
    const float endLength = 2.0f * kHalfWidth;
    Block(e, "WallLeft", Vec3(-kHalfWidth - 0.5f * kWallThickness, y, 0.0f),
          Vec3(kWallThickness, kWallHeight, sideLength), kWallColor, 0);
    Block(e, "WallRight", Vec3(kHalfWidth + 0.5f * kWallThickness, y, 0.0f),
          Vec3(kWallThickness, kWallHeight, sideLength), kWallColor, 0);
    Block(e, "WallFar", Vec3(0.0f, y, kHalfDepth + 0.5f * kWallThickness),
          Vec3(endLength, kWallHeight, kWallThickness), kWallColor, 0);
    Block(e, "WallNear", Vec3(0.0f, y, -kHalfDepth - 0.5f * kWallThickness),
          Vec3(endLength, kWallHeight, kWallThickness), kWallColor, 0);
}

// With equal anchors the size is the element's own. With anchors apart it is added to the span
// between them, so a size of zero from 0 to 1 fills the parent.
GameObject* UiElement(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchorMin,
                      Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* element = e.CreateObject(name, &parent.GetTransform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return element;
}

void UiImage(GameObject& element, const char* sprite, const Color& color) {
    auto* image = element.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures stay out of raycasts, so they do not take touches meant for something else.
    image->raycastTarget = false;
}

void BuildInGamePanel(engine::Engine& e, GameObject& canvas) {
    GameObject* panelObject =
        UiElement(e, canvas, "InGamePanel", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    auto* panel = panelObject->AddComponent<game::InGamePanel>();
    panel->panelName = "ingamepanel";
    panel->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();
    // Same place and size as the resting stick from BuildJoystick, 260 across and 300 above the
    // bottom centre; change both together or the picture will jump.
    GameObject* dummy = UiElement(e, *panelObject, "DummyJoystick", Vec2(0.5f, 0.0f),
                                  Vec2(0.5f, 0.0f), Vec2(0.0f, 300.0f), Vec2(260.0f));
    UiImage(*dummy, "joystick_base", Color{1.0f, 1.0f, 1.0f, 0.5f});
    panel->dummyJoystick = dummy;
}

// The player may steer the hero about the yard in the window.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& canvas) {
    // The zone is as wide as the canvas and 600 tall. Its centre is 300 up, half its height, so it
    // starts at the bottom edge.
    GameObject* zone = UiElement(e, canvas, "Joystick", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f),
                                 Vec2(0.0f, 300.0f), Vec2(0.0f, 600.0f));
    GameObject* base =
        UiElement(e, *zone, "Background", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(260.0f));
    UiImage(*base, "joystick_base", Color::kWhite);
    // Handle and cursor are children of the base, so they go along when the base is moved.
    GameObject* handle =
        UiElement(e, *base, "Handle", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(110.0f));
    UiImage(*handle, "joystick_handle", Color::kWhite);
    GameObject* cursor =
        UiElement(e, *base, "DirectionCursor", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(260.0f));
    UiImage(*cursor, "arrow", Color{1.0f, 1.0f, 1.0f, 0.8f});

    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;
    stick->deadZone = 0.1f;
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    handler->joystickCursor = cursor;
    return handler;
}

game::CameraService* BuildCamera(engine::Engine& e) {
    GameObject* cameraObject = e.CreateObject("Main Camera");
    // Steep enough that the lines on the ground read as lines, with the whole yard in view.
    const Vec3 target(0.0f, 0.0f, -0.5f);
    // 17 up and 10 back gives a view about 60 degrees down.
    cameraObject->GetTransform().SetPosition(target + Vec3(0.0f, 17.0f, -10.0f));
    cameraObject->GetTransform().LookAt(target);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 13.0f;
    camera->backgroundColor = kBackground;
    auto* service = cameraObject->AddComponent<game::CameraService>();
    // The yard fits the view: the follow keeps the camera where it is.
    const float z = cameraObject->GetTransform().Position().z;
    service->minZPoint = z;
    service->maxZPoint = z;
    return service;
}

// Build calls this first, so the layers are named before any object is put on them.
void NameLayers(engine::Engine& e) {
    auto& physics = e.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(HeroTemplate::kLayer, HeroTemplate::kLayerName);
    physics.SetLayerName(HeroTemplate::kGroundLayer, HeroTemplate::kGroundLayerName);
    EnemyTemplates::EnsureLayers(physics);
}

}  // namespace

// Made on the first call and kept until the program ends, because the scene loader holds its
// address. Building the scene again rewrites only the three stats set in Build; other values in it
// carry over.
game::DataTransfer& AttackPreview::Transfer() {
    static game::DataTransfer transfer;
    return transfer;
}

void AttackPreview::Register(engine::Engine& engine) {
    // The preview needs the bullets, bars and effects of the game; register what the content
    // has not registered yet, so the scene also works on its own.
    engine::TemplateRegistry& templates = engine.Templates();
    // One name stands for its whole group: if the pistol projectile is known, all projectiles are
    // taken as registered. The same holds for the four checks below.
    if (!templates.Has(ProjectileTemplates::kPistolProjectile)) {
        ProjectileTemplates::Register(engine);
    }
    if (!templates.Has(kEnemyHealthBarTemplate)) {
        RegisterBarTemplates(engine);
    }
    if (!templates.Has(EnemyTemplates::kDeathBurst)) {
        EnemyTemplates::RegisterEffects(engine);
    }
    if (!templates.Has(HeroTemplate::kName)) {
        HeroTemplate::Register(engine);
    }
    if (!templates.Has(AreaAttackTemplates::kFlyer)) {
        AreaAttackTemplates::Register(engine);
    }
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void AttackPreview::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    NameLayers(e);
    game::DataTransfer& transfer = Transfer();
    // Set before the hero is instantiated and before the loader gets its pointer, so both come
    // after the stats are in place.
    transfer.characterStats.attackDamage = kHeroDamage;
    transfer.characterStats.charachterHP = kHeroHealth;
    transfer.characterStats.characterDefense = 0.0f;

    BuildYard(e);
    game::CameraService* camera = BuildCamera(e);

    // If no object or no CharBase comes back, hero is null and goes on as null to the room and the
    // provider.
    GameObject* heroObject = e.Instantiate(HeroTemplate::kName, Vec3(0.0f, 0.0f, kHeroStartZ));
    game::CharBase* hero =
        heroObject != nullptr ? heroObject->GetComponent<game::CharBase>() : nullptr;

    auto* room = e.CreateObject("AttackPreviewRoom")->AddComponent<AttackPreviewRoom>();
    room->hero = hero;
    for (const Placement& p : kEnemies) {
        // Facing the hero from the start.
        GameObject* enemyObject =
            e.Instantiate(p.enemyTemplate, p.position, engine::Euler(0.0f, 180.0f, 0.0f));
        game::EnemyBase* enemy =
            enemyObject != nullptr ? enemyObject->GetComponent<game::EnemyBase>() : nullptr;
        // An enemy that could not be made is left out, so the room's list holds no null but may be
        // shorter than kEnemies.
        if (enemy == nullptr) {
            continue;
        }
        // Both values are replaced together, so the enemy starts at full health whatever its
        // template had set.
        enemy->enemyStats.currentHealth = kEnemyHealth;
        enemy->enemyStats.maxHealth = kEnemyHealth;
        room->enemyList->emplace_back(enemy);
    }

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildInGamePanel(e, *canvas);
    game::JoystickHandler* joystick = BuildJoystick(e, *canvas);

    GameObject* services = e.CreateObject("Services");
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* world = services->AddComponent<game::WorldManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    auto* ui = services->AddComponent<game::UIManager>();

    // Filled last, because it gathers pointers that the steps above create.
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->cameraService = camera;
    provider->mainCharacter = hero;
    provider->worldManager = world;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
}

}  // namespace content
