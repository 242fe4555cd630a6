#include "content/dev/attack_preview.h"

#include <array>

#include "content/dev/attack_preview_room.h"
#include "content/dev/preview_services.h"
#include "content/dev/preview_stage.h"
#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/services/camera_service.h"
#include "game/services/data_transfer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr float kHalfWidth = 6.5f;   // floor, along x
constexpr float kHalfDepth = 11.0f;  // floor, along z
constexpr float kWallHeight = 1.8f;
constexpr float kWallThickness = 0.5f;
// The ground runs on past the walls: a dash is not stopped by walls, and a wretched that
// overshoots the hero must still land on something.
constexpr float kGroundMargin = 14.0f;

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
constexpr PreviewServices::Stick kStick{
    .lift = 300.0f, .baseSize = 260.0f, .handleSize = 110.0f, .restingAlpha = 0.5f};

void BuildYard(engine::Engine& e) {
    PreviewStage::Flat(*PreviewStage::Block(
        e, "Ground", Vec3(0.0f, -0.25f, 0.0f),
        Vec3(2.0f * (kHalfWidth + kGroundMargin), 0.5f, 2.0f * (kHalfDepth + kGroundMargin)),
        kOutsideColor, HeroTemplate::kGroundLayer));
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
            if ((row + col) % 2 != 0) {
                continue;
            }
            GameObject* tile = e.CreateObject("Tile");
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
    PreviewStage::Walls(e, kHalfWidth, kHalfDepth, kWallHeight, kWallThickness, kWallColor);
}

game::CameraService* BuildCamera(engine::Engine& e) {
    // Steep enough that the lines on the ground read as lines, with the whole yard in view.
    const Vec3 target(0.0f, 0.0f, -0.5f);
    GameObject* cameraObject =
        PreviewStage::AddCamera(e, target + Vec3(0.0f, 17.0f, -10.0f), target, 13.0f, kBackground);
    auto* service = cameraObject->AddComponent<game::CameraService>();
    // The yard fits the view: the follow keeps the camera where it is.
    const float z = cameraObject->GetTransform().Position().z;
    service->minZPoint = z;
    service->maxZPoint = z;
    return service;
}

}  // namespace

game::DataTransfer& AttackPreview::Transfer() {
    static game::DataTransfer transfer;
    return transfer;
}

void AttackPreview::Register(engine::Engine& engine) {
    // The preview needs the bullets, bars and effects of the game; register what the content
    // has not registered yet, so the scene also works on its own.
    engine::TemplateRegistry& templates = engine.Templates();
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
    PreviewStage::NameHeroLayers(e);
    EnemyTemplates::EnsureLayers(e.GetSystem<engine::PhysicsWorld>());
    game::DataTransfer& transfer = Transfer();
    PreviewServices::SetHeroTotals(transfer, kHeroDamage, kHeroHealth);
    transfer.characterStats.characterDefense = 0.0f;

    BuildYard(e);
    game::CameraService* camera = BuildCamera(e);
    game::CharBase* hero = PreviewStage::SpawnHero(e, Vec3(0.0f, 0.0f, kHeroStartZ));

    auto* room = e.CreateObject("AttackPreviewRoom")->AddComponent<AttackPreviewRoom>();
    room->hero = hero;
    for (const Placement& p : kEnemies) {
        // Facing the hero from the start.
        GameObject* enemyObject =
            e.Instantiate(p.enemyTemplate, p.position, engine::Euler(0.0f, 180.0f, 0.0f));
        game::EnemyBase* enemy =
            enemyObject != nullptr ? enemyObject->GetComponent<game::EnemyBase>() : nullptr;
        if (enemy == nullptr) {
            continue;
        }
        enemy->enemyStats.currentHealth = kEnemyHealth;
        enemy->enemyStats.maxHealth = kEnemyHealth;
        room->enemyList->emplace_back(enemy);
    }

    PreviewServices::BuildPlay(e, transfer, hero, camera, kStick);
}

}  // namespace content
