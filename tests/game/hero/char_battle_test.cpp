/*
 * Checks how the hero picks a target, turns to it and shoots, and how the pistol spreads its
 * shots. Most targeting tests add enemies to a HeroScene and let go of the stick, which makes the
 * battle component choose the closest enemy, mark it and start the shooting animation. They then
 * call Fire by hand, or let the animation relay call it. The pistol tests skip targeting and give
 * the pistol an aim, a speed and a damage directly. Results are mostly read from the projectiles
 * in flight, so the counts depend on how many frames of a sixtieth of a second have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/projectile_base.h"
#include "tests/game/hero/hero_fixture.h"

namespace {

using engine::Vec3;
using herotest::HeroScene;

constexpr float kTolerance = 1e-4f;

// The vector must not be zero: normalising it would give NaN, and every tolerance check on the
// result would fail.
Vec3 Unit(const Vec3& v) {
    return glm::normalize(v);
}

// Signed angle of a ground direction from the aim, degrees, positive towards +x of +z.
float AngleFrom(const Vec3& aim, const Vec3& v) {
    // Height is dropped before normalising, so only the heading counts. With an aim of (0, 0, 5),
    // a shot along (1, 0, 1) gives 45.
    return engine::SignedAngle(Unit(Vec3(aim.x, 0.0f, aim.z)), Unit(Vec3(v.x, 0.0f, v.z)),
                               engine::kUp);
}

class HeroTargeting : public ::testing::Test {
protected:
    HeroTargeting() {
        // Fire is driven by hand here; the tests of the animation put the link back.
        s.relay->parentCharAttackScript = nullptr;
        // Without this the hero would turn and mark its target but hold its fire.
        s.battle->ActivateEnemyAttack(true);
        // The first target check comes a tenth of a second after set-up. Running past it in an
        // empty room means that a test's own LetGo is what picks the target.
        s.RunSeconds(0.2f);
    }

    // The hero lets go of the stick.
    void LetGo() {
        // The press comes first so that the release is a real change of state, also when a test
        // lets go a second time.
        s.Steer(engine::Vec2(0.5f, 0.0f));
        s.Release();
    }

    HeroScene s;
};

// Both enemies stand exactly 5 units from the origin (9 + 16 = 25 both ways), so a later enemy
// must be strictly nearer to take over from an earlier one.
TEST_F(HeroTargeting, EqualDistancesGoToTheEnemyListedFirst) {
    game::EnemyBase* first = s.AddEnemy(Vec3(3.0f, 0.0f, 4.0f));
    game::EnemyBase* second = s.AddEnemy(Vec3(-4.0f, 0.0f, 3.0f));
    LetGo();
    EXPECT_EQ(s.battle->closestEnemy.Get(), first);
    EXPECT_TRUE(s.MarkerShown(first));
    EXPECT_FALSE(s.MarkerShown(second));
}

// The distances are 5 and 4.9, so the second enemy replaces the first during the search, and the
// first one's marker must not stay on.
TEST_F(HeroTargeting, NearerLaterEnemyWinsAndOnlyItsMarkerShows) {
    game::EnemyBase* a = s.AddEnemy(Vec3(0.0f, 0.0f, 5.0f));
    game::EnemyBase* b = s.AddEnemy(Vec3(4.9f, 0.0f, 0.0f));
    // Both markers on beforehand: the search puts every visited one out.
    a->EnableAimedIndicator();
    b->EnableAimedIndicator();
    LetGo();
    EXPECT_EQ(s.battle->closestEnemy.Get(), b);
    EXPECT_FALSE(s.MarkerShown(a));
    EXPECT_TRUE(s.MarkerShown(b));
    EXPECT_LT(herotest::GroundAngle(s.heroObject->GetTransform().Forward(), Vec3(1, 0, 0)), 0.01f);
    EXPECT_TRUE(s.animator->GetBool("isShooting"));

    // The thumb goes down again: every marker goes out.
    s.Steer(engine::Vec2(0.5f, 0.0f));
    EXPECT_FALSE(s.MarkerShown(a));
    EXPECT_FALSE(s.MarkerShown(b));
    EXPECT_FALSE(s.animator->GetBool("isShooting"));
}

TEST_F(HeroTargeting, HeightCountsInTheDistanceButTurnAndShotsStayLevel) {
    // Nearer on the ground, farther in space.
    game::EnemyBase* high = s.AddEnemy(Vec3(0.0f, 3.0f, 4.0f));
    game::EnemyBase* low = s.AddEnemy(Vec3(4.8f, 0.0f, 0.0f));
    LetGo();
    EXPECT_EQ(s.battle->closestEnemy.Get(), low);

    s.E().Destroy(&low->GetGameObject());
    // A frame passes so that the destroyed enemy is gone before the second search, which then has
    // only the high one to find.
    s.Run(1);
    LetGo();
    ASSERT_EQ(s.battle->closestEnemy.Get(), high);
    EXPECT_NEAR(s.heroObject->GetTransform().Forward().y, 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(s.battle->fireDirection.y, 0.0f);
    // The fire direction runs from the weapon, not from the hero's centre, and keeps its full
    // length: its z is the enemy's 4 minus the weapon's z.
    const Vec3 weapon = s.pistol->GetTransform().Position();
    EXPECT_NEAR(s.battle->fireDirection.x, -weapon.x, kTolerance);
    EXPECT_NEAR(s.battle->fireDirection.z, 4.0f - weapon.z, kTolerance);
}

TEST_F(HeroTargeting, LettingGoBeforeTheFirstStepTurnsAndMarksButHoldsFire) {
    // Takes back what the fixture's constructor switched on.
    s.battle->ActivateEnemyAttack(false);
    game::EnemyBase* enemy = s.AddEnemy(Vec3(-3.0f, 0.0f, 0.0f));
    LetGo();
    EXPECT_TRUE(s.MarkerShown(enemy));
    EXPECT_LT(herotest::GroundAngle(s.heroObject->GetTransform().Forward(), Vec3(-1, 0, 0)), 0.01f);
    EXPECT_FALSE(s.animator->GetBool("isShooting"));
}

// Uses a bare scene, because the HeroTargeting constructor already runs past the check that is
// timed here.
TEST(HeroTargetingStart, FirstCheckComesATenthOfASecondAfterSetUp) {
    HeroScene s;
    s.battle->ActivateEnemyAttack(true);
    game::EnemyBase* enemy = s.AddEnemy(Vec3(0.0f, 0.0f, -6.0f));
    // The scene's first frame set the hero up; the check is still pending.
    EXPECT_FALSE(s.MarkerShown(enemy));
    s.RunSeconds(0.1f);
    EXPECT_TRUE(s.MarkerShown(enemy));
    EXPECT_TRUE(s.animator->GetBool("isShooting"));
}

TEST_F(HeroTargeting, DefaultPistolShootsOneBulletAtTwentyPerFiring) {
    // A value set on the hero's stats must arrive unchanged on the projectile.
    s.battle->charStats.damage = 9.0f;
    s.AddEnemy(Vec3(0.0f, 0.0f, 10.0f));
    LetGo();
    s.battle->Fire();
    s.Run(1);
    const std::vector<game::ProjectileBase*> flying = s.Flying();
    ASSERT_EQ(flying.size(), 1u);
    const game::ProjectileBase& p = *flying[0];
    EXPECT_NEAR(glm::length(p.rBody->velocity), 20.0f, kTolerance);
    EXPECT_NEAR(p.rBody->velocity.y, 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(p.damage, 9.0f);
    EXPECT_EQ(p.GetGameObject().Layer(), herotest::kHeroLayer);
    // Long enough for a second volley, due after a tenth of a second, to show up. The bullet
    // covers about 6 of the 10 units to the enemy in that time, so it is still there to be
    // counted.
    s.RunSeconds(0.3f);
    EXPECT_EQ(s.FlyingCount(), 1) << "one volley only";
}

// One volley is 3 front shots plus 2 diagonal pairs, 3 + 2 * 2 = 7, and two volleys make 14. The
// first volley leaves inside Fire itself, before another frame runs.
TEST_F(HeroTargeting, WidenedPistolShootsFourteenInTwoVolleysATenthApart) {
    s.pistol->frontArrowShot = 3;
    s.pistol->diagonalShot = 2;
    s.pistol->multipleShot = 2;
    s.AddEnemy(Vec3(0.0f, 0.0f, 10.0f));
    LetGo();
    s.battle->Fire();
    EXPECT_EQ(s.FlyingCount(), 7);
    // Five frames are 0.083 s and seven are 0.117 s. The checks sit on both sides of the 0.1 s
    // gap, so rounding at the sixth frame cannot decide the result.
    s.Run(5);
    EXPECT_EQ(s.FlyingCount(), 7);
    s.Run(2);
    EXPECT_EQ(s.FlyingCount(), 14);
    s.RunSeconds(0.3f);
    EXPECT_EQ(s.FlyingCount(), 14);
}

// Eighteen frames are 0.3 s. An event 0.3 s after a shot is still inside the cooldown and one
// after 0.6 s is past it, so the events at frames 18 and 54 turn the hero without a shot.
TEST_F(HeroTargeting, AttackEventsEveryThreeTenthsFireEveryOtherAndTurnEveryTime) {
    game::EnemyBase* enemy = s.AddEnemy(Vec3(0.0f, 0.0f, 8.0f));
    LetGo();
    std::vector<int> firingFrames;
    int fired = 0;
    for (int frame = 0; frame <= 84; ++frame) {
        if (frame % 18 == 0) {
            // The target steps aside between events; each event turns the hero to it.
            enemy->GetTransform().SetPosition(Vec3(static_cast<float>(frame / 18), 0.0f, 8.0f));
            s.battle->Fire();
            const Vec3 toEnemy =
                enemy->GetTransform().Position() - s.heroObject->GetTransform().Position();
            EXPECT_LT(herotest::GroundAngle(s.heroObject->GetTransform().Forward(), toEnemy), 0.01f)
                << "event at frame " << frame;
            // Read right after Fire and before the next frame, so a rise in the count belongs to
            // this very event.
            const int now = s.FlyingCount();
            if (now > fired) {
                firingFrames.push_back(frame);
                fired = now;
            }
        }
        s.Run(1);
    }
    EXPECT_EQ(firingFrames, (std::vector<int>{0, 36, 72}));
}

// The event that finds its target gone only picks a new one: it shoots along the stored direction
// and neither turns nor marks. The next event does both for the new target.
TEST_F(HeroTargeting, DestroyedTargetIsReplacedButThatEventFiresTheOldWay) {
    game::EnemyBase* near = s.AddEnemy(Vec3(0.0f, 0.0f, 4.0f));
    game::EnemyBase* far = s.AddEnemy(Vec3(8.0f, 0.0f, 0.0f));
    LetGo();
    s.battle->Fire();
    const Vec3 oldDirection = s.battle->fireDirection;
    s.E().Destroy(&near->GetGameObject());
    // Lets the cooldown run out, so that the next event is allowed to shoot.
    s.RunSeconds(0.6f);
    const int before = s.FlyingCount();

    s.battle->Fire();
    EXPECT_EQ(s.battle->closestEnemy.Get(), far);
    EXPECT_EQ(s.battle->fireDirection, oldDirection);
    std::vector<game::ProjectileBase*> flying = s.Flying();
    ASSERT_EQ(static_cast<int>(flying.size()), before + 1);
    EXPECT_FALSE(s.MarkerShown(far)) << "no turn or mark on the replacing event";
    s.Run(1);
    game::ProjectileBase* newest = nullptr;
    for (game::ProjectileBase* p : s.Flying()) {
        // The first bullet has flown for 0.6 s at 20 units a second, about 12 units along +z, so
        // only the new one can still be this close to the hero.
        if (p->GetTransform().Position().x < 0.5f && p->GetTransform().Position().z < 3.0f) {
            newest = p;
        }
    }
    ASSERT_NE(newest, nullptr);
    EXPECT_LT(herotest::GroundAngle(newest->rBody->velocity, oldDirection), 0.01f);

    s.RunSeconds(0.6f);
    s.battle->Fire();
    EXPECT_TRUE(s.MarkerShown(far));
    // The tolerance is wide because the direction is measured from the weapon, which need not lie
    // on the line from the hero's centre to the enemy.
    EXPECT_LT(herotest::GroundAngle(s.battle->fireDirection, Vec3(1.0f, 0.0f, 0.0f)), 3.0f);
}

TEST_F(HeroTargeting, ClearedRoomReturnsTheHeroToIdleWithoutShooting) {
    game::EnemyBase* enemy = s.AddEnemy(Vec3(0.0f, 0.0f, 4.0f));
    LetGo();
    ASSERT_TRUE(s.animator->GetBool("isShooting"));
    // Only the list is emptied and the enemy object stays alive, so it is the empty list that
    // sends the hero to idle.
    s.enemies->clear();
    (void)enemy;
    s.battle->Fire();
    s.Run(1);
    EXPECT_EQ(s.FlyingCount(), 0);
    EXPECT_TRUE(s.animator->GetBool("isIdle"));
    EXPECT_FALSE(s.animator->GetBool("isShooting"));
}

// The counterpart of the cleared room: here the enemy is destroyed and the test leaves the list
// alone. The search finds no target, yet the shot still goes out along the stored direction.
TEST_F(HeroTargeting, NoPresentEnemyStillFiresAlongTheLastDirection) {
    game::EnemyBase* enemy = s.AddEnemy(Vec3(0.0f, 0.0f, 4.0f));
    LetGo();
    const Vec3 direction = s.battle->fireDirection;
    s.E().Destroy(&enemy->GetGameObject());
    s.Run(1);
    s.battle->Fire();
    EXPECT_FALSE(s.battle->closestEnemy);
    EXPECT_EQ(s.battle->fireDirection, direction);
    EXPECT_EQ(s.FlyingCount(), 1);
}

// The shooting animation's events reach Fire through the relay on the model.
TEST_F(HeroTargeting, ShootingAnimationFiresThroughTheRelayAtItsCadence) {
    // Restores the link that the fixture's constructor cut, so this test never calls Fire itself.
    s.relay->parentCharAttackScript = s.battle;
    s.AddEnemy(Vec3(0.0f, 0.0f, 10.0f));
    LetGo();
    int shots = 0;
    std::vector<double> times;
    // 150 frames are 2.5 s, which holds events at about 0.3, 0.9, 1.5 and 2.1 s but not the one at
    // 2.7 s.
    for (int frame = 0; frame < 150; ++frame) {
        s.Run(1);
        const int now = s.FlyingCount();
        if (now > shots) {
            shots = now;
            times.push_back(s.E().GetTime().time);
        }
    }
    // An event half-way through each 0.6 s clip: every event clears the cooldown.
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) {
        // Shots are noticed only at the end of a frame, so a gap can be off by one frame, about
        // 0.017 s.
        EXPECT_NEAR(times[i] - times[i - 1], 0.6, 0.02);
    }
}

// Records each call instead of attacking, so that the relay's calls on the enemy side can be
// counted.
class CountingAttack : public game::EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(CountingAttack)
    void Attack() override { ++attacks; }
    int attacks = 0;
};

// Goes through three states of one relay: both scripts set, only the enemy's, and neither. The
// last call must change nothing and must not crash.
TEST_F(HeroTargeting, RelayCallsBothWhenBothAreSetAndSkipsWhatIsAbsent) {
    s.AddEnemy(Vec3(0.0f, 0.0f, 10.0f));
    LetGo();
    auto* attack = s.E().CreateObject("Attacker")->AddComponent<CountingAttack>();
    s.relay->parentCharAttackScript = s.battle;
    s.relay->parentEnemyAttackScript = attack;
    s.relay->ParentAttack();
    EXPECT_EQ(attack->attacks, 1);
    EXPECT_EQ(s.FlyingCount(), 1);
    s.relay->parentCharAttackScript = nullptr;
    s.relay->ParentAttack();
    EXPECT_EQ(attack->attacks, 2);
    s.relay->parentEnemyAttackScript = nullptr;
    s.relay->ParentAttack();
    EXPECT_EQ(attack->attacks, 2);
}

struct DiagonalCase {
    int diagonal;
    std::vector<float> angles;  // of the diagonal shots, in firing order
};

class PistolDiagonals : public ::testing::TestWithParam<DiagonalCase> {};

// In firing order and with their signs: the front shot, then each pair turned towards +x
// (towards the hero's right) first, widest pair first. A fresh scene's pool makes every
// projectile anew, so the scene lists them in the order they were fired.
TEST_P(PistolDiagonals, FollowTheAngleTableInFiringOrder) {
    const DiagonalCase& c = GetParam();
    HeroScene s;
    s.pistol->diagonalShot = c.diagonal;
    const Vec3 aim(0.0f, 0.0f, 5.0f);
    s.pistol->Fire(aim, 20.0f, 1.0f);
    std::vector<float> angles;
    for (game::ProjectileBase* p : s.Flying()) {
        angles.push_back(AngleFrom(aim, p->projectileDirection));
    }
    std::vector<float> expected{0.0f};  // the plain front shot leads
    expected.insert(expected.end(), c.angles.begin(), c.angles.end());
    ASSERT_EQ(angles.size(), expected.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        EXPECT_NEAR(angles[i], expected[i], 1e-3f) << "shot " << i;
    }
    // A positive angle turns the aim towards +x.
    ASSERT_GE(s.Flying().size(), 2u);
    // Looks at the raw x component, so a sign error shared by the pistol and the angle helper
    // cannot slip through.
    EXPECT_GT(s.Flying()[1]->projectileDirection.x, 0.0f);
}

// In each row the widest angle is 22.5 * (pairs + 1), and the k-th pair stands at that angle
// divided by k. Three pairs give 90, then 90 / 2 = 45 and 90 / 3 = 30.
INSTANTIATE_TEST_SUITE_P(
    Counts, PistolDiagonals,
    ::testing::Values(DiagonalCase{1, {45.0f, -45.0f}},
                      DiagonalCase{2, {67.5f, -67.5f, 33.75f, -33.75f}},
                      DiagonalCase{3, {90.0f, -90.0f, 45.0f, -45.0f, 30.0f, -30.0f}},
                      DiagonalCase{
                          4, {112.5f, -112.5f, 56.25f, -56.25f, 37.5f, -37.5f, 28.125f, -28.125f}}),
    [](const ::testing::TestParamInfo<DiagonalCase>& i) {
        // Test names may hold only letters, digits and underscores, so the name is built from the
        // pair count, as in "2Pairs".
        return std::to_string(i.param.diagonal) + "Pairs";
    });

TEST(PistolFront, ArrowsFlyInParallelFourTenthsApartCentredOnTheFirePoint) {
    HeroScene s;
    s.pistol->frontArrowShot = 3;
    const Vec3 firePoint = s.pistol->firePoint->GetTransform().Position();
    const Vec3 right = s.heroObject->GetTransform().Right();
    s.pistol->Fire(Vec3(0.0f, 0.0f, 1.0f), 20.0f, 1.0f);
    std::vector<float> offsets;
    for (game::ProjectileBase* p : s.Flying()) {
        EXPECT_EQ(p->projectileDirection, Vec3(0.0f, 0.0f, 1.0f));
        // Projecting on the hero's right axis leaves the sideways offset alone and ignores how far
        // along the aim a projectile starts.
        offsets.push_back(glm::dot(p->GetTransform().Position() - firePoint, right));
    }
    // Sorting makes the check independent of the order in which the arrows are fired.
    std::sort(offsets.begin(), offsets.end());
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_NEAR(offsets[0], -0.4f, kTolerance);
    EXPECT_NEAR(offsets[1], 0.0f, kTolerance);
    EXPECT_NEAR(offsets[2], 0.4f, kTolerance);
}

// Two arrows in each of three volleys. After 7 frames (0.117 s) the second volley is out, making
// 4, and after 13 (0.217 s) the third, making 6.
TEST(PistolVolleys, KeepTheirStartAfterTheHeroMovesAndOutliveTheBattle) {
    HeroScene s;
    s.pistol->frontArrowShot = 2;
    s.pistol->multipleShot = 3;
    // Copied before the hero moves, because the fire point's own position may change with it.
    const Vec3 firePoint = s.pistol->firePoint->GetTransform().Position();
    s.pistol->Fire(Vec3(0.0f, 0.0f, 1.0f), 20.0f, 1.0f);
    // The hero walks off and its firing component goes; the volleys go on from the old spot.
    s.heroObject->GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    s.E().Destroy(s.battle);
    s.Run(7);
    std::vector<game::ProjectileBase*> flying = s.Flying();
    ASSERT_EQ(flying.size(), 4u);
    s.Run(6);
    flying = s.Flying();
    ASSERT_EQ(flying.size(), 6u);
    for (game::ProjectileBase* p : flying) {
        // Two arrows 0.4 apart around the centre sit 0.2 to each side. They fly along z, so their
        // x still shows where they started, far from the hero's new x of 5.
        EXPECT_NEAR(std::abs(p->GetTransform().Position().x - firePoint.x), 0.2f, kTolerance);
    }
}

}  // namespace
