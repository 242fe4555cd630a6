// One frame of a hero firing 14-projectile volleys (3 front arrows, 2 diagonal pairs, 2
// repeats) twice a second at training dummies in a walled room, over 60 s of play at 60 frames
// per second. The dummies carry no collider, so every bullet ends on a wall. Reports the time
// per frame, the heap allocations per steady-state frame (counted by bench/alloc_counter.h)
// and the firings per second. Run with the impact effect the template gives the pistol, and
// without it, to tell the hero's own cost from the effect clones.

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "content/dev/preview_services.h"
#include "content/templates/bar_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/joystick.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/services/camera_service.h"
#include "game/services/data_transfer.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 3600;
constexpr int kWarmUpFrames = 300;
// Attack events every 0.25 s: the 0.5 s cooldown lets every other one fire.
constexpr float kAttackSpeed = 2.4f;

// Stands in for the model's attack-event relay and counts the events that fired.
class CountingRelay : public engine::Component {
public:
    ONETHUMB_COMPONENT(CountingRelay)
    explicit CountingRelay(game::CharBattle* target) : battle(target) {}
    void Awake() override {
        AnswerMessage("ParentAttack", [this] {
            game::CharBattle* b = battle.Get();
            if (b == nullptr) {
                return;
            }
            const bool ready = b->canFire;
            b->Fire();
            firings += ready && !b->canFire ? 1 : 0;
        });
    }
    engine::Ref<game::CharBattle> battle;
    long long firings = 0;
};

struct HeroRoom {
    engine::Engine engine;
    game::DataTransfer transfer;
    game::TolmiChar* hero = nullptr;
    game::CharBattle* battle = nullptr;
    std::shared_ptr<game::EnemyList> targets = std::make_shared<game::EnemyList>();
    CountingRelay* relay = nullptr;

    explicit HeroRoom(bool impactEffects) {
        engine.GetLog().SetEcho(false);
        content::RegisterBarTemplates(engine);
        content::ProjectileTemplates::Register(engine);
        content::HeroTemplate::Register(engine);
        engine.Scenes().Register("HeroBench",
                                 [this](engine::Engine& e, engine::Scene&) { Build(e); });
        engine.Scenes().LoadScene("HeroBench");
        engine.Frame(kFrame);

        // Handed over after the hero's set-up, as a room does.
        hero->SetEnemies(targets);
        battle = hero->battle.Get();
        auto* pistol = static_cast<game::Pistol*>(battle->weapon.Get());
        pistol->frontArrowShot = 3;
        pistol->diagonalShot = 2;
        pistol->multipleShot = 2;
        if (!impactEffects) {
            pistol->bulletExplosion.clear();
        }
        engine::Animator* animator =
            hero->GetGameObject().GetComponentInChildren<engine::Animator>();
        animator->SetFloat("AttackSpeed", kAttackSpeed);
        engine::GameObject& model = animator->GetGameObject();
        model.GetComponent<game::ChildAttack>()->parentCharAttackScript = nullptr;
        relay = model.AddComponent<CountingRelay>(battle);
        // The player has walked in and let go: the hero turns and starts shooting.
        battle->ActivateEnemyAttack(true);
        hero->control->PointerUp();
    }

    void Wall(engine::Engine& e, const Vec3& position, const Vec3& size, int layer = 0) {
        engine::GameObject* wall = e.CreateObject("Wall");
        wall->SetLayer(layer);
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider>(size);
    }

    void Build(engine::Engine& e) {
        transfer.characterStats = {.attackDamage = 10.0f, .charachterHP = 100.0f};
        Wall(e, Vec3(0.0f, -0.25f, 0.0f), Vec3(16.0f, 0.5f, 20.0f),
             content::HeroTemplate::kGroundLayer);
        Wall(e, Vec3(-8.25f, 0.9f, 0.0f), Vec3(0.5f, 1.8f, 21.0f));
        Wall(e, Vec3(8.25f, 0.9f, 0.0f), Vec3(0.5f, 1.8f, 21.0f));
        Wall(e, Vec3(0.0f, 0.9f, 10.25f), Vec3(16.0f, 1.8f, 0.5f));
        Wall(e, Vec3(0.0f, 0.9f, -10.25f), Vec3(16.0f, 1.8f, 0.5f));

        engine::GameObject* cameraObject = e.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition(Vec3(0.0f, 16.0f, -17.0f));
        cameraObject->AddComponent<engine::Camera>();
        auto* camera = cameraObject->AddComponent<game::CameraService>();
        camera->minZPoint = -30.0f;

        engine::GameObject* heroObject =
            e.Instantiate(content::HeroTemplate::kName, Vec3(0.0f, 0.0f, -6.0f));
        hero = heroObject->GetComponent<game::TolmiChar>();
        for (float x : {-4.0f, 0.5f, 4.0f}) {
            engine::GameObject* dummy = e.CreateObject("Dummy");
            dummy->SetLayer(9);
            dummy->GetTransform().SetPosition(Vec3(x, 0.0f, 6.0f));
            auto* enemy = dummy->AddComponent<game::EnemyBase>();
            enemy->enemyStats.currentHealth = 100.0f;
            targets->emplace_back(enemy);
        }
        engine::GameObject* joystickObject = e.CreateObject("Joystick");
        joystickObject->AddComponent<engine::Joystick>();
        auto* joystick = joystickObject->AddComponent<game::JoystickHandler>();

        content::PreviewServices::BuildPlayServices(e, transfer, hero, camera, joystick);
    }

    void Frame() { engine.Frame(kFrame); }
};

void BM_HeroVolleys(benchmark::State& state) {
    HeroRoom room(state.range(0) != 0);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        room.Frame();
    }
    const long long firingsBefore = room.relay->firings;
    const long long allocationsBefore = benchalloc::count.load();
    for (auto _ : state) {
        room.Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(benchalloc::count.load() - allocationsBefore) / frames;
    state.counters["firings/s"] =
        static_cast<double>(room.relay->firings - firingsBefore) / (frames * kFrame);
}

BENCHMARK(BM_HeroVolleys)
    ->ArgName("impactEffects")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
