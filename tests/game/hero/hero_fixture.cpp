/*
 * Builds a small level around one hero and steps it frame by frame, so that tests can steer, add
 * targets and read back what happened. The constructor registers the templates and a scene
 * callback, loads that scene and runs a frame; the callback, Build, creates the objects and fills
 * the fixture's pointers. Steer and Release turn stick input into pointer events and share a flag
 * that says whether the pointer is down. AddEnemy grows the list handed to the hero, while
 * MarkerShown and Flying only read the scene.
 */
#include "tests/game/hero/hero_fixture.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/fx/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/pistol_projectile.h"
#include "game/projectiles/projectile_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "tests/game/shared/hud_templates.h"

namespace herotest {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Built on the first call and shared by every later scene, which works because the controller is
// const and holds no per-hero state.
std::shared_ptr<const engine::AnimatorController> HeroController() {
    static const auto controller = [] {
        engine::AnimatorControllerBuilder b("TestHero");
        b.Bool("isRunning").Bool("isShooting").Bool("isIdle", true).Trigger("Die");
        b.Float("AttackSpeed", 1.0f);
        b.State("Idle", "Idle", 1.0f).Loop();
        b.State("Run", "Run", 0.8f).Loop();
        // The event sits inside the looping clip, so AttackSpeed changes the rate of attacks along
        // with the playback.
        b.State("Shoot", "Shoot", 0.6f)
            .Loop()
            .SpeedParameter("AttackSpeed")
            .Event(0.5f, "ParentAttack");
        b.State("Die", "Die", 1.0f);
        // Reachable from any state, and no transition leads out again, so a dead hero stays in
        // Die.
        b.Transition("*", "Die").OnTrigger("Die");
        b.Transition("Idle", "Run").WhenTrue("isRunning");
        b.Transition("Idle", "Shoot").WhenTrue("isShooting");
        // Running wins over shooting: with both flags true, Shoot goes to Run, but Run cannot go
        // to Shoot until isRunning is false.
        b.Transition("Run", "Shoot").WhenFalse("isRunning").WhenTrue("isShooting");
        b.Transition("Run", "Idle").WhenFalse("isRunning").WhenFalse("isShooting");
        b.Transition("Shoot", "Run").WhenTrue("isRunning");
        b.Transition("Shoot", "Idle").WhenFalse("isShooting");
        return b.Build().controller;
    }();
    return controller;
}

// With equal anchors the size is the full width and height; with spread anchors it is added to the
// anchored area, so zero fills that area exactly.
engine::RectTransform* Rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    return rect;
}

void RegisterTemplates(engine::Engine& e) {
    e.Templates().Register(kBullet, [](GameObject& root) {
        // A trigger without gravity flies level and reports overlaps instead of pushing what it
        // meets.
        root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
        root.AddComponent<engine::Rigidbody>()->useGravity = false;
        root.AddComponent<game::PistolProjectile>();
    });
    gametest::RegisterHeroBarTemplate(e, kHeroBar);
    gametest::RegisterDamageTextTemplate(e, kDamageText);
}

}  // namespace

// Drops the height of both vectors before comparing them: (1, 5, 0) and (0, 0, 2) give 90. Each
// needs a horizontal part, as a vertical vector leaves nothing to normalize.
float GroundAngle(const Vec3& a, const Vec3& b) {
    const Vec3 fa = glm::normalize(Vec3(a.x, 0.0f, a.z));
    const Vec3 fb = glm::normalize(Vec3(b.x, 0.0f, b.z));
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(fa, fb), -1.0f, 1.0f)));
}

HeroScene::HeroScene(const SceneOptions& options) : engine(std::make_unique<engine::Engine>()) {
    engine->GetLog().SetEcho(false);
    engine->GetLog().StartCapture();
    RegisterTemplates(*engine);
    // Options are captured by value because the argument may be a temporary, while the callback
    // stays registered with the engine. It also holds this, so the fixture must stay at one
    // address.
    engine->Scenes().Register(
        "HeroTest", [this, options](engine::Engine& e, engine::Scene&) { Build(e, options); });
    engine->Scenes().LoadScene("HeroTest");
    engine->Frame(kFrame);
}

HeroScene::~HeroScene() = default;

// Steps of fixed length keep results independent of the machine's speed. RunSeconds(0.3f) arrives
// here as 18 frames; zero or less runs none.
void HeroScene::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Frame(kFrame);
    }
}

engine::UISystem& HeroScene::Ui() {
    return engine->GetSystem<engine::UISystem>();
}

void HeroScene::Build(engine::Engine& e, const SceneOptions& options) {
    transfer.characterStats = options.stats;
    if (options.floor) {
        GameObject* floor = e.CreateObject("Floor");
        floor->SetLayer(kGroundLayer);
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0, the default height of the
        // hero's feet.
        floor->GetTransform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<engine::BoxCollider>(Vec3(200.0f, 1.0f, 200.0f));
    }

    GameObject* cameraObject = e.CreateObject("Camera");
    cameraObject->GetTransform().SetPosition(Vec3(0.0f, 12.0f, -10.0f));
    cameraObject->AddComponent<engine::Camera>();
    camera = cameraObject->AddComponent<game::CameraService>();
    camera->minZPoint = -1000.0f;
    camera->maxZPoint = 1000.0f;

    // The stick: the lower half of the screen, its 300-unit base in the middle.
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* panelObject = e.CreateObject("InGamePanel", &canvas->GetTransform());
    Rect(*panelObject, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f));
    inGamePanel = panelObject->AddComponent<game::InGamePanel>();
    inGamePanel->panelName = "ingamepanel";
    dummyJoystick = e.CreateObject("DummyJoystick", &panelObject->GetTransform());
    inGamePanel->dummyJoystick = dummyJoystick;
    GameObject* zone = e.CreateObject("Joystick", &canvas->GetTransform());
    // Half of 1920 pixels is 960, so the middle of this zone is at y = 480, and the 300-unit base
    // has a radius of 150. The kStick constants repeat these numbers and must change with them.
    Rect(*zone, Vec2(0.0f, 0.0f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    GameObject* base = e.CreateObject("Background", &zone->GetTransform());
    Rect(*base, Vec2(0.5f), Vec2(0.5f), Vec2(300.0f));
    GameObject* handle = e.CreateObject("Handle", &base->GetTransform());
    Rect(*handle, Vec2(0.5f), Vec2(0.5f), Vec2(100.0f));
    directionCursor = e.CreateObject("DirectionCursor", &base->GetTransform());
    Rect(*directionCursor, Vec2(0.5f), Vec2(0.5f), Vec2(300.0f));
    stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Fixed;
    stick->deadZone = 0.0f;
    handler = zone->AddComponent<game::JoystickHandler>();
    handler->joystickCursor = directionCursor;

    heroObject = e.CreateObject("Hero");
    heroObject->GetTransform().SetPosition(options.heroStart);
    // Both capsules are centred at half their height, 0.8 of 1.6 and 0.85 of 1.7, which puts their
    // lower ends at the hero's origin. The trigger is slightly larger than the mover.
    mover =
        heroObject->AddComponent<engine::CharacterController>(0.4f, 1.6f, Vec3(0.0f, 0.8f, 0.0f));
    heroObject->AddComponent<engine::CapsuleCollider>(0.45f, 1.7f, Vec3(0.0f, 0.85f, 0.0f))
        ->SetTrigger(true);
    hero = heroObject->AddComponent<game::TolmiChar>();
    control = heroObject->AddComponent<game::CharControl>();
    battle = heroObject->AddComponent<game::CharBattle>();
    hero->healthBarObject = kHeroBar;
    hero->floatingTextCanvas = kDamageText;
    hero->camTarget = heroObject;
    GameObject* model = e.CreateObject("Model", &heroObject->GetTransform());
    animator = model->AddComponent<engine::Animator>(HeroController());
    relay = model->AddComponent<game::ChildAttack>();
    relay->parentCharAttackScript = battle;
    groundCursor = e.CreateObject("GroundCursor");
    groundCursor->SetActive(false);
    runParticle = e.CreateObject("RunParticle", &heroObject->GetTransform());
    runParticle->SetActive(false);
    control->controller = mover;
    // This is a bit mask, not a layer index: layer 6 becomes 64, whereas a plain 6 would select
    // layers 1 and 2.
    control->ground = 1u << kGroundLayer;
    control->animator = animator;
    control->joystickCursorObject = groundCursor;
    control->runParticle = runParticle;

    GameObject* pistolObject = e.CreateObject("Pistol", &heroObject->GetTransform());
    pistolObject->GetTransform().SetLocalPosition(Vec3(0.3f, 1.0f, 0.3f));
    GameObject* firePoint = e.CreateObject("FirePoint", &pistolObject->GetTransform());
    // Adds up to 0.3 sideways and 0.6 ahead of the hero, about 0.67 from its axis and so outside
    // the 0.45 trigger radius.
    firePoint->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.3f));
    spawner = pistolObject->AddComponent<game::ProjectileSpawner>();
    spawner->projectileTemplate = kBullet;
    pistol = pistolObject->AddComponent<game::Pistol>();
    pistol->projectileSpawner = spawner;
    pistol->firePoint = firePoint;
    battle->weapon = pistol;
    // Runs after the model, particle and pistol are attached, since a child added later would not
    // get the layer.
    heroObject->SetLayerRecursively(kHeroLayer);

    GameObject* services = e.CreateObject("Services");
    auto* gameManager = services->AddComponent<game::GameManager>();
    world = services->AddComponent<game::WorldManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    auto* ui = services->AddComponent<game::UIManager>();
    failPanel = e.CreateObject("FailPanel")->AddComponent<RecordingPanel>();
    failPanel->panelName = "failpanel";

    // Wired last, because it refers to objects created in all the steps above.
    provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = handler;
    provider->cameraService = camera;
    provider->mainCharacter = hero;
    provider->worldManager = world;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;

    enemies = std::make_shared<game::EnemyList>();
}

// Only the first call presses; later ones move the held pointer until Release. Run a frame
// afterwards to let the game act on the input.
void HeroScene::Steer(const Vec2& input) {
    const Vec2 centre(kStickCentreX, kStickCentreY);
    // Pointer hits are tested against laid-out rectangles, so the layout must be current before
    // the press.
    Ui().Layout();
    if (!steering) {
        Ui().HandlePointer({engine::PointerEvent::Kind::Down, 0, centre});
        steering = true;
    }
    // An input of (1, 0) lands on pixel (690, 480), the rim of the base.
    Ui().HandlePointer({engine::PointerEvent::Kind::Move, 0, centre + input * kStickRadius});
}

void HeroScene::Release() {
    // Without a press there is nothing to lift, so a repeated call sends no stray Up event.
    if (!steering) {
        return;
    }
    Ui().HandlePointer({engine::PointerEvent::Kind::Up, 0, Vec2(kStickCentreX, kStickCentreY)});
    steering = false;
}

// Names follow the list size: Enemy0, Enemy1 and so on. The marker starts hidden, so MarkerShown
// turns true only once something activates it.
game::EnemyBase* HeroScene::AddEnemy(const Vec3& position) {
    GameObject* enemyObject = engine->CreateObject("Enemy" + std::to_string(enemies->size()));
    enemyObject->SetLayer(kEnemyLayer);
    enemyObject->GetTransform().SetPosition(position);
    GameObject* marker = engine->CreateObject("Marker", &enemyObject->GetTransform());
    marker->SetActive(false);
    auto* enemy = enemyObject->AddComponent<game::EnemyBase>();
    // Large next to the default attack of 10, so a target outlasts many hits.
    enemy->enemyStats.currentHealth = 1000.0f;
    enemy->enemyStats.maxHealth = 1000.0f;
    enemy->aimedIndicator = marker;
    enemies->emplace_back(enemy);
    hero->SetEnemies(enemies);
    return enemy;
}

// A null enemy or an empty marker reference counts as not shown.
bool HeroScene::MarkerShown(const game::EnemyBase* enemy) const {
    const GameObject* marker = enemy != nullptr ? enemy->aimedIndicator.Get() : nullptr;
    return marker != nullptr && marker->ActiveSelf();
}

// Looks at root objects only. Inactive ones are skipped because pooled bullets at rest are not in
// flight, and so are those already due for destruction.
std::vector<game::ProjectileBase*> HeroScene::Flying() const {
    std::vector<game::ProjectileBase*> out;
    for (GameObject* root : engine->ActiveScene().Roots()) {
        if (!root->ActiveSelf()) {
            continue;
        }
        if (auto* p = root->GetComponent<game::ProjectileBase>()) {
            if (!p->IsDestroyPending()) {
                out.push_back(p);
            }
        }
    }
    return out;
}

}  // namespace herotest
