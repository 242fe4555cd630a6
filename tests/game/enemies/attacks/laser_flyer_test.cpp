/*
 * Checks a flying enemy's laser: a red aiming line during the follow phase, then a burst that
 * casts a ray each frame and gathers damage until a packet is large enough to deal. The calls come
 * in the order FollowStarted, Follow once per frame, Attack; the last Follow fixes the aim that
 * the burst keeps. The burst lasts as long as the yellow particle effect's duration, which the
 * scene sets to ten frames by default. Damage is read from the hero's health, one recorded hit per
 * packet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "game/enemies/attacks/flyer_attack.h"
#include "game/enemies/attacks/red_laser_beam.h"
#include "tests/game/enemies/attacks/laser_area_fixture.h"

namespace game::attack_testing {
namespace {

using engine::Vec3;

constexpr const char* kRedLine = "TestRedLine";
// Ten frames of burst: the routine tests at the attack and then once per frame while the
// clock is below the end, so the end sits half a frame after the tenth test.
constexpr float kTenFrameBurst = 9.5f / 60.0f;

// A flyer whose fire point sits at the world origin, one unit in front of its body, aiming at a
// hero four units down +z.
class FlyerScene : public AttackScene {
protected:
    FlyerScene() {
        engine.Templates().Register(kRedLine, [](engine::GameObject& root) {
            root.AddComponent<engine::LineRenderer>();
            root.AddComponent<RedLaserBeam>();
        });
        // The hero exists before any test body runs, so MakeFlyer can hand it to the attack.
        MakeHero(Vec3(0.0f, 0.0f, 4.0f));
    }

    FlyerAttack* MakeFlyer(float damage, float burstSeconds = kTenFrameBurst) {
        FlyerAttack* flyer =
            MakeEnemy<FlyerAttack>(Vec3(0.0f, 0.0f, -1.0f), damage, Vec3(0.0f, 0.0f, 1.0f));
        flyer->laserTemplate = kRedLine;
        // The effect is a child of the enemy, so CountLive, which looks at scene roots, does not
        // see it.
        engine::GameObject* effect = engine.CreateObject("YellowLaser", &flyer->GetTransform());
        auto* particles = effect->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        // Added outside a build, the system was enabled before playOnAwake was cleared.
        particles->Stop();
        // The burst takes its length from this duration, so it has to be set before the attack.
        particles->duration = burstSeconds;
        flyer->yellowLaser = particles;
        // Let the colliders take their places before anything casts a ray.
        RunFrames(2);
        return flyer;
    }

    // A follow phase of a few frames and the attack event, as the movement behaviour calls them.
    void AimAndFire(FlyerAttack& flyer) {
        flyer.FollowStarted();
        for (int i = 0; i < 3; ++i) {
            flyer.Follow();
            RunFrames(1);
        }
        flyer.Attack();
        // The burst makes its first test inside Attack, before any frame runs. Recording here
        // keeps that packet apart from the next frame's; without it, ten packets of 5 would show
        // up as nine hits, the first of 10.
        RecordHits();
    }

    // Drops the times so that a whole burst can be compared with a list. Exact float comparison
    // works because health and damage are small whole numbers.
    std::vector<float> HitAmounts() const {
        std::vector<float> amounts;
        for (const Hit& h : hits) {
            amounts.push_back(h.amount);
        }
        return amounts;
    }
};

// ---- the burst ------------------------------------------------------------------------------

struct BurstCase {
    const char* name;
    float damage;
    // Damage left over from an earlier burst, put in by hand before the attack.
    float gatheredBefore;
    std::vector<float> hits;
    float gatheredAfter;
};

class FlyerBurst : public FlyerScene, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FlyerBurst, DealsThePerFrameDamageInPacketsOfAtLeastFour) {
    const BurstCase& c = GetParam();
    FlyerAttack* flyer = MakeFlyer(c.damage);
    flyer->damageCollecter = c.gatheredBefore;

    AimAndFire(*flyer);
    // Twice the length of the burst, so a routine that overran would add packets and fail the
    // comparison.
    RunFrames(20);

    EXPECT_EQ(HitAmounts(), c.hits);
    EXPECT_FLOAT_EQ(flyer->damageCollecter, c.gatheredAfter);
    EXPECT_FALSE(flyer->IsRoutineRunning("YellowLaserRoutine"));
    // The attack holds on to the hero its ray struck; the wall test shows the reference staying
    // empty when the ray is blocked.
    EXPECT_EQ(flyer->charBase.Get(), hero);
}

// Each of the ten frames adds the damage, and once the sum reaches 4 the whole sum is dealt and
// the count returns to zero. With 1 per frame, packets fall on frames 4 and 8 and 2 remains. With
// 3 per frame, every second frame deals 6, not 4 with 2 kept. Starting from 3, packets fall on
// frames 1, 5 and 9, and frame 10 leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Packets, FlyerBurst,
    ::testing::Values(
        BurstCase{"OnePerFrameCarriesTwo", 1.0f, 0.0f, {4.0f, 4.0f}, 2.0f},
        BurstCase{"FivePerFrameAtOnce", 5.0f, 0.0f, std::vector<float>(10, 5.0f), 0.0f},
        BurstCase{"ThreePerFrameInPairs", 3.0f, 0.0f, std::vector<float>(5, 6.0f), 0.0f},
        BurstCase{"EarlierRemainderCompletesTheFirstPacket", 1.0f, 3.0f, {4.0f, 4.0f, 4.0f}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerScene, RemainderOfOneBurstOpensTheNext) {
    FlyerAttack* flyer = MakeFlyer(1.0f);
    AimAndFire(*flyer);
    RunFrames(20);
    ASSERT_FLOAT_EQ(flyer->damageCollecter, 2.0f);

    AimAndFire(*flyer);
    RunFrames(20);

    // 2 carried + 10 gathered: packets after 2, 6 and 10 frames of the second burst.
    EXPECT_EQ(HitAmounts(), std::vector<float>(5, 4.0f));
    EXPECT_FLOAT_EQ(flyer->damageCollecter, 0.0f);
}

TEST_F(FlyerScene, AWallInTheRayDealsNothingAndKeepsWhatWasGathered) {
    FlyerAttack* flyer = MakeFlyer(1.0f);
    flyer->damageCollecter = 3.0f;
    // The wall fills z 1.75 to 2.25 and y -1 to 3, while the ray rises from the origin to (0, 0.5,
    // 4), so it is struck halfway.
    Wall(Vec3(0.0f, 1.0f, 2.0f), Vec3(4.0f, 4.0f, 0.5f));
    // Gives the new wall a frame to take its place before the ray is cast.
    RunFrames(1);

    AimAndFire(*flyer);
    RunFrames(20);

    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(flyer->damageCollecter, 3.0f);
    EXPECT_FALSE(flyer->charBase);
}

TEST_F(FlyerScene, BurstKeepsTheAimOfTheLastFollowFrame) {
    FlyerAttack* flyer = MakeFlyer(5.0f);
    flyer->FollowStarted();
    flyer->Follow();
    RunFrames(1);
    // The hero side-steps after the last follow frame: the burst goes where it stood.
    hero->GetTransform().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
    RunFrames(1);

    flyer->Attack();
    RunFrames(20);

    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(flyer->damageCollecter, 0.0f);
}

TEST_F(FlyerScene, BurstEndsWithTheEffectsDuration) {
    FlyerAttack* flyer = MakeFlyer(5.0f, 0.5f);
    AimAndFire(*flyer);
    const double start = Now();
    const int frames =
        RunUntil([&] { return !flyer->IsRoutineRunning("YellowLaserRoutine"); }, 120);

    EXPECT_NEAR(frames * kFrame, 0.5, 1.5 * kFrame);
    // Half a second is 30 frames of 5 each, 150 in all; a tolerance of 5 allows one frame more or
    // less.
    EXPECT_NEAR(TotalDamage(), 5.0f * 30.0f, 5.0f);
    EXPECT_NEAR(hits.back().time - start, 0.5, 1.5 * kFrame);
}

// ---- the red line ---------------------------------------------------------------------------

TEST_F(FlyerScene, RedLineRunsPastTheHeroTwiceTheAim) {
    FlyerAttack* flyer = MakeFlyer(1.0f);

    flyer->FollowStarted();

    RedLaserBeam* beam = flyer->redLaserBeam.Get();
    ASSERT_NE(beam, nullptr);
    engine::LineRenderer* line = beam->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    ExpectVecNear(flyer->redLaserBeamObj->GetTransform().Position(), Vec3(0.0f));
    ExpectVecNear(line->GetPosition(0), Vec3(0.0f));
    // The aim is the offset from the fire point to a spot half a unit above the hero's origin.
    ExpectVecNear(beam->direction, Vec3(0.0f, 0.5f, 4.0f));
    // The line ends at the hero's position plus twice the aim: (0, 0, 4) + 2 * (0, 0.5, 4) = (0,
    // 1, 12). The ray distance is the length from the fire point to that end, the root of 1 + 144.
    ExpectVecNear(line->GetPosition(1), Vec3(0.0f, 1.0f, 12.0f));
    EXPECT_NEAR(beam->raycastDistance, std::sqrt(145.0f), 1e-4f);
    EXPECT_NEAR(beam->raycastDistance, 12.04f, 0.01f);
    EXPECT_TRUE(line->Enabled());
}

TEST_F(FlyerScene, FollowReAimsAndTheAttackHidesTheLineAndPlaysTheEffectAlongTheAim) {
    FlyerAttack* flyer = MakeFlyer(1.0f);
    flyer->FollowStarted();
    hero->GetTransform().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
    RunFrames(1);

    flyer->Follow();

    RedLaserBeam* beam = flyer->redLaserBeam.Get();
    ExpectVecNear(beam->direction, Vec3(3.0f, 0.5f, 4.0f));
    // Same rule with the hero moved: (3, 0, 4) + 2 * (3, 0.5, 4) = (9, 1, 12).
    ExpectVecNear(beam->lineRenderer->GetPosition(1), Vec3(9.0f, 1.0f, 12.0f));

    flyer->Attack();

    EXPECT_FALSE(beam->lineRenderer->Enabled());
    engine::ParticleSystem* effect = flyer->yellowLaser.Get();
    EXPECT_TRUE(effect->IsPlaying());
    ExpectVecNear(effect->GetTransform().Position(), Vec3(0.0f));
    ExpectVecNear(effect->GetTransform().Forward(), glm::normalize(Vec3(3.0f, 0.5f, 4.0f)));

    flyer->FollowStarted();
    EXPECT_TRUE(beam->lineRenderer->Enabled());
    // The attack disabled the line's renderer and kept its object, so a new follow phase shows the
    // same one again instead of making a second.
    EXPECT_EQ(CountLive(kRedLine), 1);
}

TEST_F(FlyerScene, AttackBeforeAnyFollowPhaseLetsTheEventPass) {
    FlyerAttack* flyer = MakeFlyer(5.0f);

    // Without a follow phase there is no aim and no line, so the event has to do nothing, and it
    // must not spoil the regular attack that follows.
    flyer->Attack();
    RunFrames(20);

    EXPECT_EQ(CountLive(kRedLine), 0);
    EXPECT_FALSE(flyer->yellowLaser->IsPlaying());
    EXPECT_FALSE(flyer->IsRoutineRunning("YellowLaserRoutine"));
    EXPECT_TRUE(hits.empty());

    AimAndFire(*flyer);
    RunFrames(20);
    EXPECT_EQ(hits.size(), 10u);
}

TEST_F(FlyerScene, DestroyedAttackTakesItsLineAndEffectAlong) {
    FlyerAttack* flyer = MakeFlyer(1.0f);
    AimAndFire(*flyer);
    // Fetched before the destruction, because flyer must not be used afterwards.
    engine::GameObject& enemy = flyer->GetGameObject();
    engine::Ref<engine::GameObject> line = flyer->redLaserBeamObj;
    engine::Ref<engine::ParticleSystem> effect = flyer->yellowLaser;

    // This destroys the attack component, not the enemy. The line and the effect are objects of
    // their own, so the attack has to remove them itself.
    engine.Destroy(flyer);
    RunFrames(1);

    EXPECT_FALSE(line);
    EXPECT_FALSE(effect);
    EXPECT_EQ(CountLive("Enemy"), 1);
    EXPECT_EQ(enemy.GetTransform().Find("YellowLaser"), nullptr);
}

}  // namespace
}  // namespace game::attack_testing
