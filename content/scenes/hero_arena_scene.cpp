/*
 * Sets up a closed room in which the hero, steered by a floating stick, faces standing targets
 * with very high health, and registers it as a scene. Build names the layers, writes the hero's
 * stats, then makes room, camera, hero, targets, UI and services in that order. HeroArenaRoom
 * receives the hero and the list of targets, and a ManagerProvider receives the managers, camera,
 * stick and hero. The stats are kept in a static DataTransfer that outlives the scene and is
 * shared with its loader.
 */
#include "content/scenes/hero_arena_scene.h"

#include <array>
#include <string>

#include "content/scenes/arena_target.h"
#include "content/scenes/hero_arena_room.h"
#include "content/templates/bar_templates.h"
#include "content/templates/hero_template.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/color.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/arrow_movement.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/tolmi_char.h"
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

// BuildTarget uses the number and NameLayers ties it to the name, so both constants describe one
// layer and must not collide with the hero or ground layers.
constexpr int kTargetLayer = 9;
constexpr const char* kTargetLayerName = "Enemy";

// Half extents: the floor is 16 by 20, and the targets at x 5 and z 8 keep 3 and 2 units from the
// nearest walls.
constexpr float kHalfWidth = 8.0f;   // floor, along x
constexpr float kHalfDepth = 10.0f;  // floor, along z
// Taller than the pistol's fire point, so every bullet ends on a wall.
constexpr float kWallHeight = 1.8f;
constexpr float kWallThickness = 0.5f;

// The dummies take a whole session of volleys without falling.
constexpr float kTargetHealth = 100000.0f;
constexpr float kTargetRadius = 0.5f;
constexpr float kTargetHeight = 1.8f;
// The size comes from the header. More entries than kTargetCount do not compile, while fewer leave
// the rest value-initialised without an error, so change the count and the list together.
constexpr std::array<Vec3, HeroArenaScene::kTargetCount> kTargetPositions{
    Vec3(-5.0f, 0.0f, 4.0f), Vec3(5.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 8.0f)};

constexpr Color kFloorColor{0.36f, 0.42f, 0.34f, 1.0f};
constexpr Color kWallColor{0.45f, 0.40f, 0.36f, 1.0f};
constexpr Color kTargetColor{0.85f, 0.30f, 0.25f, 1.0f};
constexpr Color kMarkerColor{1.0f, 0.85f, 0.20f, 1.0f};
constexpr Color kBackground{0.12f, 0.14f, 0.20f, 1.0f};

// The equipment totals the arena hero starts with.
constexpr float kHeroDamage = 10.0f;
constexpr float kHeroHealth = 100.0f;

// The position is the centre of both the collider and the drawn box. The block is returned so that
// the caller can adjust it, as the floor does with its shadows.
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

void BuildRoom(engine::Engine& e) {
    // Half of the 0.5 thickness above -0.25 puts the top at 0, where hero and targets stand. Only
    // the floor is on the ground layer; the walls are on layer 0.
    Block(e, "Floor", Vec3(0.0f, -0.25f, 0.0f), Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth),
          kFloorColor, HeroTemplate::kGroundLayer)
        ->GetComponent<engine::ShapeRenderer>()
        ->castShadows = false;
    const float y = 0.5f * kWallHeight;
    // 20 + 1 = 21, one wall thickness beyond the floor at each end, so the side walls cover the
    // corners and the end walls need only the floor's width of 16.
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

// The target's origin is at its feet, so everything with a height is offset upwards from there. It
// is put together by hand and not from a template; the caller gets the EnemyBase for the room's
// list.
game::EnemyBase* BuildTarget(engine::Engine& e, int index, const Vec3& position) {
    GameObject* target = e.CreateObject("Target" + std::to_string(index));
    target->GetTransform().SetPosition(position);
    target->GetTransform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    // The centre is raised by half the height, 0.9, so the capsule reaches from 0 to 1.8 and
    // stands on the floor.
    target->AddComponent<engine::CharacterController>(kTargetRadius, kTargetHeight,
                                                      Vec3(0.0f, 0.5f * kTargetHeight, 0.0f));

    GameObject* body = e.CreateObject("Body", &target->GetTransform());
    body->GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f * kTargetHeight, 0.0f));
    auto* shape = body->AddComponent<engine::ShapeRenderer>();
    shape->shape = ShapeKind::Capsule;
    // The renderer takes full widths while the controller takes a radius: 2 * 0.5 = 1.0. With the
    // same 0.9 offset the drawn body matches the collider.
    shape->size = Vec3(2.0f * kTargetRadius, kTargetHeight, 2.0f * kTargetRadius);
    shape->color = kTargetColor;

    GameObject* marker = e.CreateObject("AimMarker", &target->GetTransform());
    // 1.8 + 0.6 = 2.4, clear of the head.
    marker->GetTransform().SetLocalPosition(Vec3(0.0f, kTargetHeight + 0.6f, 0.0f));
    auto* markerShape = marker->AddComponent<engine::ShapeRenderer>();
    markerShape->shape = ShapeKind::Sphere;
    markerShape->size = Vec3(0.35f);
    markerShape->color = kMarkerColor;
    markerShape->castShadows = false;
    marker->AddComponent<game::ArrowMovement>(engine::Ease::InOutSine);
    // Hidden at first; the enemy is handed the marker below as its aimedIndicator.
    marker->SetActive(false);

    auto* enemy = target->AddComponent<game::EnemyBase>();
    // At kHeroDamage, 10 a hit, it would take 10,000 hits to use this up. Current and maximum are
    // equal, so the target starts full.
    enemy->enemyStats.currentHealth = kTargetHealth;
    enemy->enemyStats.maxHealth = kTargetHealth;
    // These two are given template constants, while the marker and body below are objects already
    // made under this target.
    enemy->healthBarObj = kEnemyHealthBarTemplate;
    enemy->floatingTextCanvas = kFloatingTextTemplate;
    enemy->aimedIndicator = marker;
    enemy->enemyMaterialObject = body;
    target->AddComponent<ArenaTarget>();
    // Must come after body and marker are created: it works down the tree, and children added
    // later would not get the layer from this call.
    target->SetLayerRecursively(kTargetLayer);
    return enemy;
}

// Size and position are measured against the anchors. Equal anchors make the size absolute;
// anchors from 0 to 1 with size zero make the element fill its parent.
GameObject* UiElement(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchorMin,
                      Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* element = e.CreateObject(name, &parent.GetTransform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return element;
}

engine::Image* UiImage(GameObject& element, const char* sprite, const Color& color) {
    auto* image = element.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Keeps the picture from catching touches.
    image->raycastTarget = false;
    return image;
}

// The panel's picture of the stick, shown while the thumb is off the screen.
game::InGamePanel* BuildInGamePanel(engine::Engine& e, GameObject& canvas) {
    GameObject* panelObject =
        UiElement(e, canvas, "InGamePanel", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    auto* panel = panelObject->AddComponent<game::InGamePanel>();
    panel->panelName = "ingamepanel";
    panel->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();
    // 300 across and 330 above the bottom centre, exactly where BuildJoystick puts the resting
    // base, so one can take the other's place without a jump.
    GameObject* dummy = UiElement(e, *panelObject, "DummyJoystick", Vec2(0.5f, 0.0f),
                                  Vec2(0.5f, 0.0f), Vec2(0.0f, 330.0f), Vec2(300.0f));
    UiImage(*dummy, "joystick_base", Color{1.0f, 1.0f, 1.0f, 0.6f});
    panel->dummyJoystick = dummy;
    return panel;
}

// A floating stick over the lower part of the screen, with the direction cursor on its base.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& canvas) {
    // Full canvas width and 660 tall. The centre is at 330, half the height, so the zone begins at
    // the bottom edge.
    GameObject* zone = UiElement(e, canvas, "Joystick", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f),
                                 Vec2(0.0f, 330.0f), Vec2(0.0f, 660.0f));
    GameObject* base =
        UiElement(e, *zone, "Background", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(300.0f));
    UiImage(*base, "joystick_base", Color::kWhite);
    GameObject* handle =
        UiElement(e, *base, "Handle", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(130.0f));
    UiImage(*handle, "joystick_handle", Color::kWhite);
    // A child of the base and of the same size, so it follows the base and turns about the same
    // centre.
    GameObject* cursor =
        UiElement(e, *base, "DirectionCursor", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(300.0f));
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
    // The camera is 11 behind the hero's start and aims 2 ahead of it: 13 along and 16 down, about
    // 51 degrees. Both points use kHeroStartZ, so moving the start keeps the angle.
    cameraObject->GetTransform().SetPosition(
        Vec3(0.0f, 16.0f, HeroArenaScene::kHeroStartZ - 11.0f));
    cameraObject->GetTransform().LookAt(Vec3(0.0f, 0.0f, HeroArenaScene::kHeroStartZ + 2.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 11.0f;
    camera->backgroundColor = kBackground;
    auto* service = cameraObject->AddComponent<game::CameraService>();
    // Limits for the camera's own z, not the hero's; since the camera sits 11 behind the start
    // point, a changed start or offset may need other limits.
    service->minZPoint = -30.0f;
    service->maxZPoint = 0.0f;
    return service;
}

// Called before anything is built, so that the layers have their names when objects are put on
// them.
void NameLayers(engine::Engine& e) {
    auto& physics = e.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(HeroTemplate::kLayer, HeroTemplate::kLayerName);
    physics.SetLayerName(HeroTemplate::kGroundLayer, HeroTemplate::kGroundLayerName);
    physics.SetLayerName(kTargetLayer, kTargetLayerName);
}

}  // namespace

// A static, since the loader keeps a pointer to it after Build has returned. Every call gives the
// same object, so a caller can read or change what the scene uses.
game::DataTransfer& HeroArenaScene::Transfer() {
    static game::DataTransfer transfer;
    return transfer;
}

// Registers the scene alone. The hero, health bar and floating text templates named in this code
// are not registered here and have to be in the engine before the scene is built.
void HeroArenaScene::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void HeroArenaScene::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    NameLayers(e);
    game::DataTransfer& transfer = Transfer();
    // Build writes these three each time, so values changed during an earlier visit do not carry
    // over; the rest of the transfer stays as it was.
    transfer.characterStats.attackDamage = kHeroDamage;
    transfer.characterStats.charachterHP = kHeroHealth;
    transfer.characterStats.characterDefense = 0.0f;

    BuildRoom(e);
    game::CameraService* camera = BuildCamera(e);

    GameObject* heroObject = e.Instantiate(HeroTemplate::kName, Vec3(0.0f, 0.0f, kHeroStartZ));
    // Null when no object or no CharBase came back; the building goes on and passes the null to
    // room and provider.
    game::CharBase* hero =
        heroObject != nullptr ? heroObject->GetComponent<game::CharBase>() : nullptr;

    auto* room = e.CreateObject("ArenaRoom")->AddComponent<HeroArenaRoom>();
    room->hero = hero;
    for (int i = 0; i < kTargetCount; ++i) {
        // No null check is needed here: BuildTarget returns the component it has just added. The
        // cast turns the int counter into the array's index type.
        room->enemyList->emplace_back(BuildTarget(e, i, kTargetPositions[static_cast<size_t>(i)]));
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
    // The same object the stats were written to above, so the loader sees the hero's values
    // without a copy.
    loader->dataTransfer = &transfer;
    auto* ui = services->AddComponent<game::UIManager>();

    // Comes last, as its fields take the pointers gathered in the steps above.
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
