/*
 * Checks an enemy attack that lobs a shell at the hero: the launch velocity, the flight under
 * gravity, the explosion on contact and the ground marker that outlives it. The scene registers
 * small templates for shell, marker and explosion so that tests can count instances by template
 * name. The arc tests drive a shell without a shaman through CalculateVelocity and Setup; the
 * others go through ShamanAttack::Attack and watch references that turn false once their object is
 * destroyed. Time advances in physics steps of 0.02 s, so 100 steps make one two-second flight.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/attacks/shaman_artillery.h"
#include "game/enemies/attacks/shaman_attack.h"
#include "tests/game/enemies/attacks/laser_area_fixture.h"

namespace game::attack_testing {
namespace {

using engine::Vec3;

// CountLive finds instances by these names, so they must differ from each other and from names the
// fixture uses, such as Enemy and Wall.
constexpr const char* kShell = "TestShell";
constexpr const char* kCircle = "TestCircle";
constexpr const char* kBoom = "TestBoom";

// Shells like the game's: a small trigger sphere on a rigid body under gravity. The marker is
// made hidden so that the shell's showing it counts.
class ShamanScene : public AttackScene {
protected:
    ShamanScene() {
        engine.Templates().Register(kShell, [](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.25f)->SetTrigger(true);
            root.AddComponent<engine::Rigidbody>();
            auto* artillery = root.AddComponent<ShamanArtillery>();
            artillery->damageCircleTemplate = kCircle;
            artillery->explosionEffect = kBoom;
        });
        engine.Templates().Register(kCircle,
                                    [](engine::GameObject& root) { root.SetActive(false); });
        // The explosion needs no parts, since the tests just count its instances.
        engine.Templates().Register(kBoom, [](engine::GameObject&) {});
    }

    // Call MakeHero first: MakeEnemy passes the current hero pointer to the attack's Setup, and
    // that pointer is null until a hero exists. The fire point sits two units above the enemy's
    // origin.
    ShamanAttack* MakeShaman(float damage) {
        ShamanAttack* shaman = MakeEnemy<ShamanAttack>(Vec3(0.0f), damage, Vec3(0.0f, 2.0f, 0.0f));
        shaman->shamanAttackTemplate = kShell;
        RunFrames(1, kStep);
        return shaman;
    }

    // A shell with no shaman behind it; the test itself supplies target and damage through Setup.
    ShamanArtillery* LooseShell(const Vec3& at) {
        engine::GameObject* shell = engine.Instantiate(kShell, at);
        return shell->GetComponent<ShamanArtillery>();
    }

    void Steps(int n) { RunFrames(n, kStep); }
};

// ---- the arc --------------------------------------------------------------------------------

struct ArcCase {
    const char* name;
    Vec3 from;
    Vec3 target;
    Vec3 velocity;
};

class ShellArc : public ShamanScene, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ShellArc, VelocityLandsOnTheTargetAfterTheFlyTime) {
    const ArcCase& c = GetParam();
    ShamanArtillery* shell = LooseShell(c.from);

    // For a fly time of 2 s the velocity is the offset divided by 2, plus 9.81 upward to cancel
    // gravity over the flight. From (0, 2, 0) to (4, 0, 3) the offset is (4, -2, 3), which gives
    // (2, -1 + 9.81, 1.5).
    ExpectVecNear(shell->CalculateVelocity(c.target, 2.0f), c.velocity);

    shell->Setup(c.target, 5.0f);
    ExpectVecNear(shell->body->velocity, c.velocity);
    // 100 steps of 0.02 s are the whole flight. The tight tolerance also pins the integration:
    // moving by the already updated velocity in each step would end about 0.2 units too low.
    Steps(100);
    ExpectVecNear(shell->GetTransform().Position(), c.target, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, ShellArc,
    ::testing::Values(
        ArcCase{"DownAndAway", Vec3(0.0f, 2.0f, 0.0f), Vec3(4.0f, 0.0f, 3.0f),
                Vec3(2.0f, 8.81f, 1.5f)},
        // Straight below: no horizontal part, vertical speed d.y / 2 + 9.81.
        ArcCase{"StraightBelow", Vec3(1.0f, 5.0f, 1.0f), Vec3(1.0f, 1.0f, 1.0f),
                Vec3(0.0f, -2.0f + 9.81f, 0.0f)},
        ArcCase{"Level", Vec3(0.0f), Vec3(10.0f, 0.0f, 0.0f), Vec3(5.0f, 9.81f, 0.0f)},
        ArcCase{"Uphill", Vec3(0.0f), Vec3(0.0f, 4.0f, -6.0f), Vec3(0.0f, 2.0f + 9.81f, -3.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShamanScene, ArcFollowsTheWorldsGravity) {
    engine.GetSystem<engine::PhysicsWorld>().gravity = Vec3(0.0f, -20.0f, 0.0f);
    ShamanArtillery* shell = LooseShell(Vec3(0.0f, 2.0f, 0.0f));

    // Gravity of 20 over 2 s needs 20 upward, and the drop of two units takes off 1, so the
    // vertical speed is 19.
    ExpectVecNear(shell->CalculateVelocity(Vec3(4.0f, 0.0f, 3.0f), 2.0f),
                  Vec3(2.0f, -1.0f + 20.0f, 1.5f));
}

TEST_F(ShamanScene, ShellThatTouchesNothingKeepsFlyingAndItsMarkerStays) {
    ShamanArtillery* shell = LooseShell(Vec3(0.0f, 2.0f, 0.0f));
    shell->Setup(Vec3(4.0f, 0.0f, 3.0f), 5.0f);
    engine::Ref<engine::GameObject> circle = shell->damageCircle;
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->ActiveSelf());
    ExpectVecNear(circle->GetTransform().Position(), Vec3(4.0f, 0.0f, 3.0f));

    // Four seconds, twice the fly time: y is then about 2 + 8.81 * 4 - 4.905 * 16 = -41. Passing
    // through the target point must not set off the shell by itself.
    Steps(200);

    EXPECT_EQ(CountLive(kShell), 1);
    EXPECT_TRUE(circle);
    EXPECT_LT(shell->GetTransform().Position().y, -10.0f);
    EXPECT_EQ(CountLive(kBoom), 0);
}

// ---- contact --------------------------------------------------------------------------------

struct ContactCase {
    const char* name;
    bool wallInTheWay;
    float damage;  // expected on the hero
};

class ShellContact : public ShamanScene, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ShellContact, ExplodesOnTheFirstContactAndHurtsOnlyTheHero) {
    const ContactCase& c = GetParam();
    MakeHero(Vec3(4.0f, 0.0f, 3.0f));
    if (c.wallInTheWay) {
        // The slab spans x 1.8 to 2.2 and reaches up to y 9. The arc crosses x = 2 after one
        // second at a height of about 5.9, so the shell cannot fly over it.
        Wall(Vec3(2.0f, 3.0f, 1.5f), Vec3(0.4f, 12.0f, 12.0f));
    }
    ShamanAttack* shaman = MakeShaman(6.0f);

    shaman->Attack();
    engine::Ref<engine::GameObject> shell = shaman->attackObject;
    // Taken now because the marker is reached through the shell, which is gone after the first
    // RunUntil.
    engine::Ref<engine::GameObject> circle = shell->GetComponent<ShamanArtillery>()->damageCircle;
    RunUntil([&] { return !shell; }, 150, kStep);
    const double explodedAt = Now();

    EXPECT_FALSE(shell);
    EXPECT_EQ(CountLive(kBoom), 1);
    EXPECT_FLOAT_EQ(TotalDamage(), c.damage);
    EXPECT_LE(hits.size(), 1u);
    ASSERT_TRUE(circle);

    // The marker outlasts the shell by half a second, give or take one step; the limit of 60 steps
    // allows 1.2 s.
    RunUntil([&] { return !circle; }, 60, kStep);
    EXPECT_NEAR(Now() - explodedAt, 0.5, kStep + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Targets, ShellContact,
                         ::testing::Values(ContactCase{"Hero", false, 6.0f},
                                           ContactCase{"Wall", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShamanScene, AttackLaunchesFromTheFirePointOnTheEnemysLayerAtTheHerosFeet) {
    MakeHero(Vec3(-6.0f, 0.0f, 0.0f));
    ShamanAttack* shaman = MakeShaman(6.0f);

    shaman->Attack();

    engine::GameObject* shell = shaman->attackObject.Get();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Layer(), kEnemyLayer);
    ExpectVecNear(shell->GetTransform().Position(), Vec3(0.0f, 2.0f, 0.0f));
    auto* artillery = shell->GetComponent<ShamanArtillery>();
    ExpectVecNear(artillery->targetPoint, hero->GetFeetPosition());
    EXPECT_FLOAT_EQ(artillery->damageAmount, 6.0f);
    // No frame has run since Attack, so gravity has not touched the velocity yet: the offset (-6,
    // -2, 0) over 2 s gives (-3, -1, 0), plus 9.81 upward.
    ExpectVecNear(artillery->body->velocity, Vec3(-3.0f, -1.0f + 9.81f, 0.0f));
    ExpectVecNear(shaman->GetTransform().Forward(), Vec3(-1.0f, 0.0f, 0.0f));
}

TEST_F(ShamanScene, EachAttackMakesItsOwnShell) {
    MakeHero(Vec3(0.0f, 0.0f, 8.0f));
    ShamanAttack* shaman = MakeShaman(6.0f);

    shaman->Attack();
    // After half a second the first shell is still in flight, so both must exist side by side.
    Steps(25);
    shaman->Attack();
    Steps(1);

    EXPECT_EQ(CountLive(kShell), 2);
    EXPECT_EQ(CountLive(kCircle), 2);

    // Three more seconds outlast both flights; 6 from each shell add up to 12.
    Steps(150);
    EXPECT_EQ(CountLive(kShell), 0);
    EXPECT_FLOAT_EQ(TotalDamage(), 12.0f);
}

}  // namespace
}  // namespace game::attack_testing
