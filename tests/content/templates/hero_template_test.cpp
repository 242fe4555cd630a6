/*
 * Builds the hero from its registered template in a fresh engine and checks that its parts are
 * wired to each other, that its animator controller file loads, and that shooting and being shot
 * work over real frames. The fixture registers the bar, projectile and hero templates, then
 * instantiates one hero at the origin while the log is being captured. The cadence tests set
 * animator parameters, step the engine and read event times from a counter placed on the
 * animator's object. The bullet tests fire one pooled projectile along z at the hero and compare
 * its health afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/templates/bar_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"

namespace {

using content::HeroTemplate;

// Counts the attack events the model's animation sends.
class EventCounter : public engine::Component {
public:
    ONETHUMB_COMPONENT(EventCounter)
    void Awake() override {
        // Stores game time rather than a frame count, so the difference of two neighbouring
        // entries is the interval in seconds.
        AnswerMessage("ParentAttack", [this] { times.push_back(GetTime().time); });
    }
    std::vector<double> times;
};

class HeroTemplateTest : public ::testing::Test {
protected:
    HeroTemplateTest() {
        engine.GetLog().SetEcho(false);
        // Capture starts before the templates are registered, so a test can also assert on what
        // registering and instantiating logged.
        engine.GetLog().StartCapture();
        content::RegisterBarTemplates(engine);
        content::ProjectileTemplates::Register(engine);
        HeroTemplate::Register(engine);
        // The result is not checked here. Tests that use the hero assert that it is not null
        // before they dereference it.
        hero = engine.Instantiate(HeroTemplate::kName, engine::Vec3(0.0f));
    }

    engine::Engine engine;
    engine::GameObject* hero = nullptr;
};

TEST_F(HeroTemplateTest, ControllerFileLoadsWithTheHerosParameters) {
    // Must run before LoadController, because it speaks for the registering and instantiating done
    // in the fixture and not for the load below.
    EXPECT_TRUE(engine.GetLog().Captured().empty());
    auto controller =
        HeroTemplate::LoadController(HeroTemplate::DefaultControllerPath(), engine.GetLog());
    ASSERT_NE(controller, nullptr);
    for (const char* name : {"isRunning", "isShooting", "isIdle", "Die", "AttackSpeed"}) {
        // FindParameter gives an index, so 0 is a valid answer and a negative number means the
        // name was not found.
        EXPECT_GE(controller->FindParameter(engine::StringHash(name)), 0) << name;
    }
    const int shoot = controller->FindState(engine::StringHash("Shoot"));
    // Asserted rather than expected, since a negative index cast to size_t would read far outside
    // the state list.
    ASSERT_GE(shoot, 0);
    const auto& state = controller->States()[static_cast<size_t>(shoot)];
    // A state refers to its speed parameter by index, so the comparison is between two indices and
    // not between names.
    EXPECT_EQ(state.speedParameter, controller->FindParameter(engine::StringHash("AttackSpeed")));
    ASSERT_EQ(state.events.size(), 1u);
    EXPECT_EQ(state.events[0].function, "ParentAttack");
}

TEST_F(HeroTemplateTest, MissingOrBrokenControllerFileIsLoggedAndGivesNone) {
    EXPECT_EQ(HeroTemplate::LoadController("/nonexistent/hero_animator.json", engine.GetLog()),
              nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("cannot be read"));
    const std::string path = ::testing::TempDir() + "/broken_hero_animator.json";
    // The key is misspelt on purpose: the loader has to reject it and name it in the log. The
    // stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path) << R"({"name": "Hero", "states": [{"name": "Idle", "lenght": 1}]})";
    EXPECT_EQ(HeroTemplate::LoadController(path, engine.GetLog()), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("lenght"));
}

TEST_F(HeroTemplateTest, IsWiredTheWayTheBehavioursExpect) {
    ASSERT_NE(hero, nullptr);
    auto* body = hero->GetComponent<game::TolmiChar>();
    auto* control = hero->GetComponent<game::CharControl>();
    auto* battle = hero->GetComponent<game::CharBattle>();
    ASSERT_TRUE(body && control && battle);
    EXPECT_EQ(body->healthBarObject, content::kHeroHealthBarTemplate);
    EXPECT_EQ(body->floatingTextCanvas, content::kFloatingTextTemplate);
    ASSERT_TRUE(body->camTarget);
    EXPECT_TRUE(body->camTarget->GetTransform().IsChildOf(hero->GetTransform()));

    auto* mover = hero->GetComponent<engine::CharacterController>();
    EXPECT_EQ(control->controller.Get(), mover);
    auto* volume = hero->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    // The ground field is a bit mask, so the layer index has to go through Bit before the two can
    // be compared.
    EXPECT_EQ(control->ground, engine::Layers::Bit(HeroTemplate::kGroundLayer));

    engine::Animator* animator = control->animator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(hero->GetComponentInChildren<engine::Animator>(), animator)
        << "the upgrades speed up the first animator below the hero";
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);
    // The relay is looked up on the animator's own object, the same place where the cadence tests
    // attach their counter for ParentAttack.
    auto* relay = animator->GetGameObject().GetComponent<game::ChildAttack>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->parentCharAttackScript.Get(), battle);

    // The weapon is held through a more general type. The cast gives null if another kind of
    // weapon was wired in, which the assert below turns into a failure.
    auto* pistol = dynamic_cast<game::Pistol*>(battle->weapon.Get());
    ASSERT_NE(pistol, nullptr);
    ASSERT_TRUE(pistol->projectileSpawner);
    EXPECT_EQ(pistol->projectileSpawner->projectileTemplate,
              content::ProjectileTemplates::kPistolProjectile);
    EXPECT_EQ(pistol->bulletExplosion, content::ProjectileTemplates::kBulletExplosion);
    ASSERT_TRUE(pistol->firePoint);
    EXPECT_TRUE(pistol->firePoint->GetTransform().IsChildOf(pistol->GetTransform()));
    // Same layer as the hero, so the hero's bullets pass through it.
    EXPECT_EQ(hero->Layer(), HeroTemplate::kLayer);
    EXPECT_EQ(pistol->GetGameObject().Layer(), HeroTemplate::kLayer);

    ASSERT_TRUE(control->joystickCursorObject);
    EXPECT_FALSE(control->joystickCursorObject->ActiveSelf());
    EXPECT_FALSE(control->joystickCursorObject->GetTransform().IsChildOf(hero->GetTransform()))
        << "the cursor must not turn with the hero";
    ASSERT_TRUE(control->runParticle);
    EXPECT_FALSE(control->runParticle->ActiveSelf());
}

// The interval is the 0.6 s measured at speed 1 divided by the attack speed: 0.6 / 1.5 = 0.4 and
// 0.6 / 2 = 0.3.
struct CadenceCase {
    float attackSpeed;
    double interval;
};

class HeroShootingCadence : public HeroTemplateTest,
                            public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(HeroShootingCadence, OneAttackEventPerClipScaledByAttackSpeed) {
    ASSERT_NE(hero, nullptr);
    engine::Animator* animator = hero->GetComponentInChildren<engine::Animator>();
    auto* counter = animator->GetGameObject().AddComponent<EventCounter>();
    animator->SetFloat("AttackSpeed", GetParam().attackSpeed);
    // Both flags change before the first frame, so the animator never steps with idle and shooting
    // set together.
    animator->SetBool("isIdle", false);
    animator->SetBool("isShooting", true);
    // 240 frames of 1/60 s are 4 s. Even the slowest case, one event per 0.6 s, yields about six
    // events, more than the four required below.
    for (int i = 0; i < 240; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    ASSERT_GE(counter->times.size(), 4u);
    // Starts at 1 because the first event has no predecessor. The time needed to get into the
    // shooting state therefore does not enter the measurement.
    for (size_t i = 1; i < counter->times.size(); ++i) {
        // Events are noted on frame steps of about 0.0167 s, so an interval can be off by one
        // frame; 0.02 allows that and no more.
        EXPECT_NEAR(counter->times[i] - counter->times[i - 1], GetParam().interval, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeroShootingCadence,
                         ::testing::Values(CadenceCase{1.0f, 0.6}, CadenceCase{1.5f, 0.4},
                                           CadenceCase{2.0f, 0.3}));

}  // namespace

// The hero carries a mover and a trigger volume; a bullet meeting both in one step still costs
// its damage once.
// Standing, the bullet's flight brings the contact; walking into it, the hero's own move does
// too. Either way one bullet is one hit.
class HeroBulletHit : public HeroTemplateTest, public ::testing::WithParamInterface<float> {};

TEST_P(HeroBulletHit, AnEnemyBulletHurtsTheHeroOnce) {
    const float walkSpeed = GetParam();
    ASSERT_NE(hero, nullptr);
    auto* body = hero->GetComponent<game::TolmiChar>();
    ASSERT_NE(body, nullptr);
    body->SetCharMaxHealth(100.0f);
    body->SetCharCurrentHealth(100.0f);
    engine::GameObject* gun = engine.CreateObject("gun");
    // Six units in front of the hero and one unit up, which is also where the bullet starts before
    // it flies along negative z towards the origin.
    gun->GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
    gun->SetLayer(9);
    auto* spawner = gun->AddComponent<game::ProjectileSpawner>();
    spawner->projectileTemplate = "EnemyProjectile";
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    game::ProjectileBase* bullet = spawner->GetObjectFromPool();
    ASSERT_NE(bullet, nullptr);
    bullet->GetGameObject().SetLayer(9);
    bullet->Shoot({0.0f, 1.0f, 6.0f}, {0.0f, 0.0f, -1.0f}, 4.0f, 10.0f);
    auto* mover = hero->GetComponent<engine::CharacterController>();
    ASSERT_NE(mover, nullptr);
    for (int i = 0; i < 120; ++i) {
        if (walkSpeed > 0.0f) {
            // Move takes a distance, not a speed: 5 units per second become 5 / 60, about 0.083
            // units per frame. It runs before the engine's frame, so the hero's own step can be
            // what brings the contact about.
            mover->Move(engine::Vec3(0.0f, 0.0f, walkSpeed / 60.0f));
        }
        engine.Frame(1.0f / 60.0f);
    }
    // One hit takes 10 from 100. A second hit from the same bullet would leave 80, and a miss
    // would leave 100.
    EXPECT_FLOAT_EQ(body->GetCharStats().currentHealth, 90.0f);
}

// The value is the walking speed in units per second. With 0 the loop never calls Move, so the
// contact has to come from the bullet.
INSTANTIATE_TEST_SUITE_P(StandingOrWalking, HeroBulletHit, ::testing::Values(0.0f, 5.0f));
