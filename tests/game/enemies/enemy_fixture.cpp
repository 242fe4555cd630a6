/*
 * Builds the small world the enemy tests run in and steps it by fixed frames. SetUp registers the
 * templates, loads a scene whose builder fills the fixture's pointers, runs one frame and then
 * makes the room and its spawn points active. Tests next add enemies, walls and bullets through
 * the helpers and advance time with RunFrames or RunSeconds. The random seed and the frame length
 * are constant, so a run repeats exactly. The pointers belong to the loaded scene and are usable
 * only after SetUp.
 */
#include "tests/game/enemies/enemy_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/fx/camera.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "game/enemies/attacks/single_projectile.h"
#include "game/enemies/attacks/triple_projectile.h"
#include "game/enemies/attacks/turret_projectile.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/beam.h"
#include "game/enemies/movement/static.h"
#include "game/enemies/movement/walking.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/enemy_projectile.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/room_unit.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "tests/game/shared/hud_templates.h"

namespace enemytest {

namespace {

using engine::GameObject;
using engine::Vec3;

// Enemies and the hero refer to these objects by template name, so the names must be registered
// before the scene is loaded.
void RegisterTemplates(engine::Engine& e) {
    e.Templates().Register(kBullet, [](GameObject& root) {
        // A trigger reports contact without blocking, so a bullet can pass through bodies of its
        // own side.
        root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
        // Without gravity a bullet keeps its height, and tests can work out its position from
        // speed and time alone.
        root.AddComponent<engine::Rigidbody>()->useGravity = false;
        root.AddComponent<game::EnemyProjectile>();
    });
    e.Templates().Register(kEnemyBar, [](GameObject& root) {
        auto* bar = root.AddComponent<game::EnemyHBAr>();
        // The filler is made a child of the bar, so it moves and disappears together with it.
        GameObject* filler = root.GetEngine().CreateObject("Filler", &root.GetTransform());
        bar->barFiller = filler->AddComponent<engine::Image>();
    });
    gametest::RegisterHeroBarTemplate(e, kHeroBar);
    gametest::RegisterDamageTextTemplate(e, kDamageText);
    for (const char* effect : {kDeathBurst, kTeleport}) {
        e.Templates().Register(effect, [](GameObject& root) {
            // The effects do not start by themselves; tests need just their presence in the scene.
            root.AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        });
    }
}

// The hero as the content builds it, without a model or a weapon: mover, trigger volume and
// the three behaviours.
game::CharBase* BuildHero(engine::Engine& e) {
    GameObject* heroObject = e.CreateObject("Hero");
    heroObject->SetLayer(kHeroLayer);
    // Centre 0.8 with height 1.6 puts the feet at the object's origin, level with the floor.
    heroObject->AddComponent<engine::CharacterController>(0.4f, 1.6f, Vec3(0.0f, 0.8f, 0.0f));
    // Slightly wider and taller than the mover, with its bottom at the same height: 0.85 - 1.7 / 2
    // = 0.
    heroObject->AddComponent<engine::CapsuleCollider>(0.45f, 1.7f, Vec3(0.0f, 0.85f, 0.0f))
        ->SetTrigger(true);
    auto* body = heroObject->AddComponent<game::TolmiChar>();
    auto* control = heroObject->AddComponent<game::CharControl>();
    heroObject->AddComponent<game::CharBattle>();
    control->controller = heroObject->GetComponent<engine::CharacterController>();
    // A bit mask, not a layer number: layer 6 becomes its own bit.
    control->ground = engine::Layers::Bit(kGroundLayer);
    body->healthBarObject = kHeroBar;
    body->floatingTextCanvas = kDamageText;
    body->camTarget = heroObject;
    return body;
}

}  // namespace

void EnemyWorld::SetUp() {
    e = std::make_unique<engine::Engine>();
    e->GetLog().SetEcho(false);
    // Capture starts before anything is built, so warnings raised during setup are also on record
    // for tests that count log lines.
    e->GetLog().StartCapture();
    // A fixed seed makes random choices the same in each run.
    e->GetRandom().InitState(7);
    RegisterTemplates(*e);
    // Filled in before the scene loads, because the scene's loader is given a pointer to this
    // object.
    transfer.characterStats.attackDamage = 10.0f;
    transfer.characterStats.charachterHP = 100.0f;

    // The builder captures the fixture and writes its members, which stay null until it has run.
    e->Scenes().Register("EnemyTest", [this](engine::Engine& en, engine::Scene&) {
        auto& physics = en.GetSystem<engine::PhysicsWorld>();
        physics.SetLayerName(kGroundLayer, "Ground");
        physics.SetLayerName(kHeroLayer, "Player");
        physics.SetLayerName(kEnemyLayer, "Enemy");

        GameObject* floor = en.CreateObject("Floor");
        floor->SetLayer(kGroundLayer);
        // The floor is 0.5 thick, so a centre at -0.25 puts its top at height 0, where the hero
        // and the enemies stand.
        floor->GetTransform().SetPosition(Vec3(0.0f, -0.25f, 0.0f));
        floor->AddComponent<engine::BoxCollider>(Vec3(200.0f, 0.5f, 200.0f));

        hero = BuildHero(en);

        GameObject* cameraObject = en.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition(Vec3(0.0f, 16.0f, -11.0f));
        cameraObject->AddComponent<engine::Camera>();
        camera = cameraObject->AddComponent<game::CameraService>();
        // The limits lie far outside the floor, which reaches 100 units each way.
        camera->minZPoint = -1000.0f;
        camera->maxZPoint = 1000.0f;

        GameObject* roomObject = en.CreateObject("Room");
        room = roomObject->AddComponent<RecordingRoom>();

        GameObject* services = en.CreateObject("Services");
        auto* gameManager = services->AddComponent<game::GameManager>();
        world = services->AddComponent<game::WorldManager>();
        auto* loader = services->AddComponent<game::SceneLoader>();
        loader->dataTransfer = &transfer;
        ui = services->AddComponent<game::UIManager>();

        provider = en.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
        // The provider is wired last, once each service it points to has been created.
        provider->cameraService = camera;
        provider->mainCharacter = hero;
        provider->worldManager = world;
        provider->gameManager = gameManager;
        provider->uIManager = ui;
        provider->sceneLoader = loader;
    });
    e->Scenes().LoadScene("EnemyTest");
    // One frame lets the new scene start before the room is made active.
    e->Frame(kFrame);
    world->SetActiveRoom(game::RoomUnit{.roomNo = 1, .room = room});
    // Handed over before any test has added a point. AddSpawnPoint later appends to the same room
    // list, and the beam tests depend on such late points being found.
    world->SetSpawnPoints(room->spawnPoints);
}

// Builds one enemy from a recipe with all its parts wired by hand, and books it in the room.
// Adding the components, linking them and setting the layer all happen between BeginBuild and
// EndBuild, so a new part belongs inside that pair.
game::EnemyBase* EnemyWorld::AddEnemy(const EnemyRecipe& recipe) {
    e->BeginBuild();
    // The number is the current size of the list, so it can repeat after a death; keep the
    // returned pointer instead of looking an enemy up by name.
    GameObject* object = e->CreateObject("Enemy" + std::to_string(room->enemyList->size()));
    object->GetTransform().SetPosition(recipe.position);
    // Radius 0.5 and height 2 around a centre at 1, so the object's origin lies at the feet.
    object->AddComponent<engine::CharacterController>(0.5f, 2.0f, Vec3(0.0f, 1.0f, 0.0f));
    // The body exists even without a material, since the hit feedback below scales it and BodyOf
    // finds it by this name.
    GameObject* body = e->CreateObject("Body", &object->GetTransform());
    body->GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    if (recipe.material) {
        body->AddComponent<engine::ShapeRenderer>()->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    }
    GameObject* muzzle = e->CreateObject("FirePoint", &object->GetTransform());
    // 0.8 ahead is 0.3 outside the body's radius, so a bullet of radius 0.1 starts clear of its
    // shooter. As a child, the point turns with the enemy.
    muzzle->GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.8f));
    auto* spawner = muzzle->AddComponent<game::ProjectileSpawner>();
    spawner->projectileTemplate = kBullet;

    // The three shooting attacks share the one spawner and fire point; the other kinds leave them
    // idle.
    switch (recipe.attack) {
        case AttackKind::None:
            break;
        case AttackKind::Recording:
            object->AddComponent<RecordingAttack>();
            break;
        case AttackKind::Single: {
            auto* a = object->AddComponent<game::SingleProjectile>();
            a->projectileSpawner = spawner;
            a->firePoint = muzzle;
            break;
        }
        case AttackKind::Triple: {
            auto* a = object->AddComponent<game::TripleProjectile>();
            a->projectileSpawner = spawner;
            a->firePoint = muzzle;
            break;
        }
        case AttackKind::Turret: {
            auto* a = object->AddComponent<game::TurretProjectile>();
            a->projectileSpawner = spawner;
            a->firePoint = muzzle;
            break;
        }
    }
    switch (recipe.movement) {
        case MovementKind::None:
            break;
        case MovementKind::Counting:
            object->AddComponent<CountingMovement>();
            break;
        case MovementKind::Walking:
            // Without this mask the walker would not know which layer counts as ground.
            object->AddComponent<game::Walking>()->ground = engine::Layers::Bit(kGroundLayer);
            break;
        case MovementKind::Static:
            object->AddComponent<game::Static>();
            break;
        case MovementKind::Beam:
            object->AddComponent<game::Beam>()->teleportEffectTemplate = kTeleport;
            break;
    }
    // Enemies without a controller get no animator at all, not one that is empty.
    if (recipe.controller) {
        object->AddComponent<engine::Animator>(recipe.controller);
    }

    auto* enemy = object->AddComponent<game::EnemyBase>();
    enemy->enemyStats = game::EnemyStats{
        .currentHealth = recipe.health, .maxHealth = recipe.maxHealth, .damage = recipe.damage};
    enemy->killReward.gold = 3;
    enemy->killReward.exp = 2;
    enemy->enemyCollisionDamage = recipe.collisionDamage;
    enemy->healthBarObj = kEnemyBar;
    enemy->floatingTextCanvas = kDamageText;
    enemy->deathBomb = kDeathBurst;
    // The renderer and this link depend on the same flag, so the enemy is never pointed at a body
    // that has no colour to flash.
    if (recipe.material) {
        enemy->enemyMaterialObject = body;
    }
    // Left out on request, which also takes away the push-back on a hit.
    if (recipe.feedback) {
        GameObject* hit = e->CreateObject("HitFeedback", &object->GetTransform());
        hit->AddComponent<engine::FeedbackPlayer>()->feedbacks = {
            engine::ScalePunch{.target = body, .amount = 0.1f, .duration = 0.1f}};
        enemy->FeedbackObject = hit;
    }
    GameObject* haptic = e->CreateObject("DeathHaptic", &object->GetTransform());
    haptic->AddComponent<engine::FeedbackPlayer>()->feedbacks = {engine::Haptic{}};
    enemy->hapticFeedbackObject = haptic;
    GameObject* indicator = e->CreateObject("AimedIndicator", &object->GetTransform());
    indicator->SetActive(false);
    enemy->aimedIndicator = indicator;
    // Has to follow the creation of the children, because it reaches just those that exist by now.
    // The layer is what tells an enemy's own bullets from the hero's.
    object->SetLayerRecursively(kEnemyLayer);
    // The link goes both ways: the room lists the enemy, and the enemy knows the room to report
    // its death to.
    room->enemyList->emplace_back(enemy);
    enemy->SetRoom(room);
    e->EndBuild();
    return enemy;
}

GameObject* EnemyWorld::AddWall(const Vec3& center, const Vec3& size, float yawDegrees) {
    GameObject* wall = e->CreateObject("Wall");
    wall->GetTransform().SetPosition(center);
    wall->GetTransform().SetRotation(engine::Euler(0.0f, yawDegrees, 0.0f));
    wall->AddComponent<engine::BoxCollider>(size);
    // Puts the collider in place at once, so a body moved in the same frame already meets the
    // wall. Otherwise a test would have to run a frame first.
    e->GetSystem<engine::PhysicsWorld>().SyncTransforms();
    return wall;
}

GameObject* EnemyWorld::AddSpawnPoint(const Vec3& position) {
    GameObject* point = e->CreateObject("SpawnPoint" + std::to_string(room->spawnPoints->size()));
    point->GetTransform().SetPosition(position);
    room->spawnPoints->emplace_back(point);
    return point;
}

game::ProjectileBase* EnemyWorld::Shoot(int layer, const Vec3& from, const Vec3& direction,
                                        float damage, float speed) {
    GameObject* bullet = e->Instantiate(kBullet, from);
    // Set before the launch, because the template is shared by both sides and the layer decides
    // whom the bullet hurts.
    bullet->SetLayer(layer);
    auto* projectile = bullet->GetComponent<game::ProjectileBase>();
    // The projectile takes speed before damage, the reverse of this helper's own order. Both are
    // floats, so a swap would compile.
    projectile->Shoot(from, direction, speed, damage);
    return projectile;
}

// Looks at root objects only, so a projectile attached to another object is not found. The order
// of the roots gives the order of firing.
std::vector<game::ProjectileBase*> EnemyWorld::Projectiles() const {
    std::vector<game::ProjectileBase*> out;
    for (GameObject* root : e->ActiveScene().Roots()) {
        if (auto* p = root->GetComponent<game::ProjectileBase>()) {
            out.push_back(p);
        }
    }
    return out;
}

// Returns null both when there is no body and when the body was built without a material.
engine::ShapeRenderer* EnemyWorld::BodyOf(game::EnemyBase* enemy) const {
    engine::Transform* body = enemy->GetTransform().Find("Body");
    return body != nullptr ? body->GetGameObject().GetComponent<engine::ShapeRenderer>() : nullptr;
}

void EnemyWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        e->Frame(kFrame);
    }
}

void EnemyWorld::RunSeconds(float seconds) {
    const double end = e->GetTime().time + seconds;
    // The small margin keeps rounding in the summed frame times from costing an extra frame. Time
    // is rounded up to whole frames: 0.1 s runs six, 0.01 s runs one, and zero runs none.
    while (e->GetTime().time < end - 1e-6) {
        e->Frame(kFrame);
    }
}

std::shared_ptr<const engine::AnimatorController> EnemyWorld::IdleAttackController(
    float idleLength, float attackLength, float eventAt) {
    engine::AnimatorControllerBuilder b("TestEnemy");
    b.Bool("IsRunning").Trigger("Attack").Trigger("DiveIn").Trigger("DiveOut");
    b.State("Idle", "Idle", idleLength).Loop();
    // The event is what turns the running animation into an attack order, so its position within
    // the state decides when the shot falls.
    b.State("Attack", "Attack", attackLength).Event(eventAt, "AnimationAttackOrder");
    b.State("DiveIn", "DiveIn", 0.8f);
    // Short, so that an attack right after a reappearance is not held up behind it.
    b.State("DiveOut", "DiveOut", 0.05f);
    // An attack can start from Idle only, while the two dive triggers below work from any state.
    b.Transition("Idle", "Attack").OnTrigger("Attack");
    b.Transition("Attack", "Idle").ExitTime(1.0f);
    // DiveIn has no exit by time, so it holds until DiveOut is triggered, which then leads back to
    // Idle.
    b.Transition("*", "DiveIn").OnTrigger("DiveIn");
    b.Transition("*", "DiveOut").OnTrigger("DiveOut");
    b.Transition("DiveOut", "Idle").ExitTime(1.0f);
    return b.Build().controller;
}

}  // namespace enemytest
