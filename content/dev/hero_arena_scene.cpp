/*
 * Builds a closed test room in which a hero can walk about and shoot at dummies that barely lose
 * health. Register stores Build under the scene's name; Build then names the layers, fills the
 * transfer record, and creates the room, camera, hero and dummies. The hero and the dummies meet
 * in a HeroArenaRoom component, which passes the list on when it starts. The services come last,
 * because they are wired to the record, hero and camera made before them.
 */
#include "content/dev/hero_arena_scene.h"

#include <array>
#include <string>

#include "content/dev/arena_target.h"
#include "content/dev/hero_arena_room.h"
#include "content/dev/preview_services.h"
#include "content/dev/preview_stage.h"
#include "content/templates/bar_templates.h"
#include "content/templates/hero_template.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/arrow_movement.h"
#include "game/hero/char_base.h"
#include "game/services/camera_service.h"
#include "game/services/data_transfer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// The dummies' layer has to differ from that of the hero's bullets, since ArenaTarget ignores
// projectiles on its own layer.
constexpr int kTargetLayer = 9;
constexpr const char* kTargetLayerName = "Enemy";

// Half extents, doubled where the floor is made: it measures 16 by 20 units, so x runs from -8 to
// 8 and z from -10 to 10. The dummies and the hero's start must stay inside these.
constexpr float kHalfWidth = 8.0f;   // floor, along x
constexpr float kHalfDepth = 10.0f;  // floor, along z
// Taller than the pistol's fire point, so every bullet ends on a wall.
constexpr float kWallHeight = 1.8f;
constexpr float kWallThickness = 0.5f;

// The dummies take a whole session of volleys without falling.
constexpr float kTargetHealth = 100000.0f;
constexpr float kTargetRadius = 0.5f;
constexpr float kTargetHeight = 1.8f;
// The array's size is tied to kTargetCount, which also bounds the loop in Build, so a higher count
// needs more positions here or the extra dummies land at the default Vec3.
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
constexpr PreviewServices::Stick kStick{
    .lift = 330.0f, .baseSize = 300.0f, .handleSize = 130.0f, .restingAlpha = 0.6f};

void BuildRoom(engine::Engine& e) {
    // The block is 0.5 thick and sits 0.25 below zero, which puts its top face at y = 0, the
    // height at which the hero and the dummies are placed.
    PreviewStage::Flat(*PreviewStage::Block(e, "Floor", Vec3(0.0f, -0.25f, 0.0f),
                                            Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth),
                                            kFloorColor, HeroTemplate::kGroundLayer));
    PreviewStage::Walls(e, kHalfWidth, kHalfDepth, kWallHeight, kWallThickness, kWallColor);
}

game::EnemyBase* BuildTarget(engine::Engine& e, int index, const Vec3& position) {
    GameObject* target = e.CreateObject("Target" + std::to_string(index));
    target->GetTransform().SetPosition(position);
    // Half a turn makes the dummy face down the z axis, towards the hero's start at z = -6.
    target->GetTransform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    // The object's origin is at the feet, so the capsule's centre is raised by half its height:
    // 0.9 up, it covers 0 to 1.8. The visible body below uses the same offset and must change with
    // it.
    target->AddComponent<engine::CharacterController>(kTargetRadius, kTargetHeight,
                                                      Vec3(0.0f, 0.5f * kTargetHeight, 0.0f));

    GameObject* body = e.CreateObject("Body", &target->GetTransform());
    body->GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f * kTargetHeight, 0.0f));
    auto* shape = body->AddComponent<engine::ShapeRenderer>();
    shape->shape = ShapeKind::Capsule;
    // Sizes are full extents, so the radius of 0.5 becomes a width of 1.0.
    shape->size = Vec3(2.0f * kTargetRadius, kTargetHeight, 2.0f * kTargetRadius);
    shape->color = kTargetColor;

    GameObject* marker = e.CreateObject("AimMarker", &target->GetTransform());
    marker->GetTransform().SetLocalPosition(Vec3(0.0f, kTargetHeight + 0.6f, 0.0f));
    auto* markerShape = marker->AddComponent<engine::ShapeRenderer>();
    markerShape->shape = ShapeKind::Sphere;
    markerShape->size = Vec3(0.35f);
    markerShape->color = kMarkerColor;
    markerShape->castShadows = false;
    marker->AddComponent<game::ArrowMovement>(engine::Ease::InOutSine);
    // The marker starts hidden and is handed to the enemy below as its aimed indicator.
    marker->SetActive(false);

    auto* enemy = target->AddComponent<game::EnemyBase>();
    enemy->enemyStats.currentHealth = kTargetHealth;
    enemy->enemyStats.maxHealth = kTargetHealth;
    enemy->healthBarObj = kEnemyHealthBarTemplate;
    enemy->floatingTextCanvas = kFloatingTextTemplate;
    enemy->aimedIndicator = marker;
    enemy->enemyMaterialObject = body;
    target->AddComponent<ArenaTarget>();
    // Runs after the body and marker have been attached, so that they get the layer too; a child
    // added after this call would keep its own.
    target->SetLayerRecursively(kTargetLayer);
    return enemy;
}

game::CameraService* BuildCamera(engine::Engine& e) {
    // With the hero starting at z = -6, the camera stands at z = -17 and looks at z = -4. The
    // start position lies within the follow limits of -30 to 0 set below.
    GameObject* cameraObject = PreviewStage::AddCamera(
        e, Vec3(0.0f, 16.0f, HeroArenaScene::kHeroStartZ - 11.0f),
        Vec3(0.0f, 0.0f, HeroArenaScene::kHeroStartZ + 2.0f), 11.0f, kBackground);
    auto* service = cameraObject->AddComponent<game::CameraService>();
    service->minZPoint = -30.0f;
    service->maxZPoint = 0.0f;
    return service;
}

}  // namespace

game::DataTransfer& HeroArenaScene::Transfer() {
    // One record lives for the whole program and is shared by every build of the scene, which is
    // why Build writes the totals again each time.
    static game::DataTransfer transfer;
    return transfer;
}

void HeroArenaScene::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void HeroArenaScene::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    PreviewStage::NameHeroLayers(e);
    e.GetSystem<engine::PhysicsWorld>().SetLayerName(kTargetLayer, kTargetLayerName);
    game::DataTransfer& transfer = Transfer();
    PreviewServices::SetHeroTotals(transfer, kHeroDamage, kHeroHealth);
    transfer.characterStats.characterDefense = 0.0f;

    BuildRoom(e);
    game::CameraService* camera = BuildCamera(e);
    game::CharBase* hero = PreviewStage::SpawnHero(e, Vec3(0.0f, 0.0f, kHeroStartZ));

    auto* room = e.CreateObject("ArenaRoom")->AddComponent<HeroArenaRoom>();
    // The room reads its hero and its list in Start, so both have to be filled in by then; without
    // a hero it only logs a warning.
    room->hero = hero;
    for (int i = 0; i < kTargetCount; ++i) {
        room->enemyList->emplace_back(BuildTarget(e, i, kTargetPositions[static_cast<size_t>(i)]));
    }

    PreviewServices::BuildPlay(e, transfer, hero, camera, kStick);
}

}  // namespace content
