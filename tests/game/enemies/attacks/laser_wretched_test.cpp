/*
 * Checks a ground enemy's dash: a warning line grows from the fire point towards the hero,
 * collapses, and after a tenth of a second the body dashes to where the line ended. Attack starts
 * the sequence, isReadyToAttack marks the end of the growth, and IsAttacking holds during the
 * dash. In each physics step of 0.02 s the body covers a tenth of the remaining gap, for about a
 * second. Further tests cover damage on entering the hero, attacks without a usable line, and who
 * owns the line object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/fx/line_renderer.h"
#include "game/enemies/attacks/red_warning_beam.h"
#include "game/enemies/attacks/wretched_attack.h"
#include "tests/game/enemies/attacks/laser_area_fixture.h"

namespace game::attack_testing {
namespace {

using engine::Vec3;

constexpr const char* kWarningLine = "TestWarningLine";
constexpr const char* kBareLine = "TestBareLine";
// The tests look for this text in the captured log, so it has to follow the wording the attack
// logs.
constexpr const char* kMissingLineText =
    "There is no redWarningBeam. You need to set redWarning on the object";

// A wretched at the origin; frames of exactly one physics step (0.02 s).
class WretchedScene : public AttackScene {
protected:
    WretchedScene() {
        engine.Templates().Register(kWarningLine, [](engine::GameObject& root) {
            root.AddComponent<engine::LineRenderer>();
            root.AddComponent<RedWarningBeam>();
        });
        // A line without the beam component, for the case where the template can be built but is
        // of no use to the attack.
        engine.Templates().Register(
            kBareLine, [](engine::GameObject& root) { root.AddComponent<engine::LineRenderer>(); });
    }

    // Make the hero first if the test needs one, since the attack gets the hero pointer here. The
    // default fire point lies at the enemy's origin, so the line and the dash then run along the
    // ground.
    WretchedAttack* MakeWretched(float damage, const Vec3& firePoint = Vec3(0.0f)) {
        WretchedAttack* wretched = MakeEnemy<WretchedAttack>(Vec3(0.0f), damage, firePoint);
        wretched->redWarningTemplate = kWarningLine;
        // Used as a time in seconds: the line grows for this long, 50 steps here, which at 0.3 per
        // step reaches 15 units.
        wretched->maxRange = 1.0f;
        RunFrames(1, kStep);
        return wretched;
    }

    void Steps(int n) { RunFrames(n, kStep); }
};

// ---- the warning line -----------------------------------------------------------------------

struct GrowthCase {
    const char* name;
    Vec3 hero;
    Vec3 perStep;  // growth of the line's end per physics step
};

class WarningLineGrowth : public WretchedScene, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(WarningLineGrowth, GrowsByTheHorizontalAimForMaxRangeThenCollapses) {
    const GrowthCase& c = GetParam();
    const Vec3 start(0.0f, 0.3f, 0.0f);
    MakeHero(c.hero);
    WretchedAttack* wretched = MakeWretched(1.0f, start);

    wretched->Attack();

    RedWarningBeam* beam = wretched->redWarningBeam.Get();
    ASSERT_NE(beam, nullptr);
    engine::LineRenderer* line = beam->lineRenderer.Get();
    ExpectVecNear(line->GetPosition(0), start);
    // Both ends begin at the fire point, so the line has no length until the first step.
    ExpectVecNear(line->GetPosition(1), start);
    int growthSteps = 0;
    while (!beam->isReadyToAttack && growthSteps < 100) {
        Steps(1);
        // The step that sets the flag also collapses the line, so it is not counted as growth.
        if (!beam->isReadyToAttack) {
            ++growthSteps;
            ExpectVecNear(line->GetPosition(1), start + static_cast<float>(growthSteps) * c.perStep,
                          1e-3f);
        }
    }

    // A clock below 1 s on the fiftieth step or not, by a rounding.
    EXPECT_GE(growthSteps, 49);
    EXPECT_LE(growthSteps, 50);
    // The beam remembers the far end after the drawn line has collapsed; the dash uses that point
    // as its target.
    ExpectVecNear(beam->GetLastPosition(), start + static_cast<float>(growthSteps) * c.perStep,
                  1e-3f);
    ExpectVecNear(line->GetPosition(1), start);
    // The line is finished, but the short pause before the dash is still running.
    EXPECT_FALSE(wretched->IsAttacking());
}

// The line grows by 0.3 times the horizontal part of the unit vector towards the hero. In
// HeroAbove the offset from the fire point is (0, 8, 6) with length 10, so the horizontal share is
// 0.6 and each step adds 0.18.
INSTANTIATE_TEST_SUITE_P(
    Aims, WarningLineGrowth,
    ::testing::Values(
        GrowthCase{"StraightAlongZ", Vec3(0.0f, 0.3f, 20.0f), Vec3(0.0f, 0.0f, 0.3f)},
        GrowthCase{"Diagonal", Vec3(20.0f, 0.3f, 20.0f),
                   Vec3(0.3f / std::sqrt(2.0f), 0.0f, 0.3f / std::sqrt(2.0f))},
        // A hero above the line shortens the horizontal aim; the line stays at the fire point.
        GrowthCase{"HeroAbove", Vec3(0.0f, 8.3f, 6.0f), Vec3(0.0f, 0.0f, 0.3f * 0.6f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WretchedScene, LongerMaxRangeGrowsLonger) {
    MakeHero(Vec3(0.0f, 0.0f, 40.0f));
    WretchedAttack* wretched = MakeWretched(1.0f);
    wretched->maxRange = 2.0f;

    wretched->Attack();
    // Just short of one second, then past two: 49 + 52 = 101 steps, one more than 2 s needs.
    Steps(49);
    EXPECT_FALSE(wretched->redWarningBeam->isReadyToAttack);
    Steps(52);

    EXPECT_TRUE(wretched->redWarningBeam->isReadyToAttack);
    // Two seconds at 0.3 per step make 30 units; the tolerance is a little over one step. The hero
    // stands at 40, out of the line's reach.
    EXPECT_NEAR(wretched->redWarningBeam->GetLastPosition().z, 30.0f, 0.31f);
}

// ---- the dash -------------------------------------------------------------------------------

TEST_F(WretchedScene, DashStartsAfterMaxRangePlusATenthAndClosesTenPercentPerStep) {
    MakeHero(Vec3(0.0f, 0.0f, 30.0f));
    WretchedAttack* wretched = MakeWretched(1.0f, Vec3(0.0f, 0.5f, 0.0f));
    const double attackTime = Now();

    wretched->Attack();
    RunUntil([&] { return wretched->IsAttacking(); }, 100, kStep);

    // One second of growth plus the pause of 0.1 s, to within one step.
    EXPECT_NEAR(Now() - attackTime, 1.1, kStep + 1e-4);
    const Vec3 target = wretched->redWarningBeam->GetLastPosition();
    ExpectVecNear(wretched->LastProjectilePosition(), target);
    EXPECT_NEAR(target.y, 0.5f, 1e-4f);
    const Vec3 start = wretched->GetTransform().Position();
    ExpectVecNear(start, Vec3(0.0f));
    // The target keeps the fire point's height of 0.5 while the body starts at 0, so the dash also
    // lifts the body.
    const Vec3 gap = target - start;

    for (int n = 1; n <= 10; ++n) {
        Steps(1);
        // After n steps 0.9 to the power n of the gap is left: 10 percent is covered after one
        // step, 19 after two, about 65 after ten.
        const float covered = 1.0f - std::pow(0.9f, static_cast<float>(n));
        ExpectVecNear(wretched->GetTransform().Position(), start + covered * gap, 1e-3f);
    }

    int steps = 10;
    while (wretched->IsAttacking() && steps < 100) {
        Steps(1);
        ++steps;
    }
    // About one second of steps; the body stops just short of the line's end.
    EXPECT_GE(steps, 49);
    EXPECT_LE(steps, 51);
    const float remaining = glm::length(target - wretched->GetTransform().Position());
    EXPECT_GT(remaining, 0.0f);
    // The gap shrinks by a factor and never closes: 0.9 to the power 49 is about 0.0057 and to the
    // power 50 about 0.0052, both below the limit.
    EXPECT_LT(remaining / glm::length(gap), 0.006f);
    // The dash clock is back at zero, ready for the next attack.
    EXPECT_FLOAT_EQ(wretched->time, 0.0f);
}

TEST_F(WretchedScene, HeroInTheDashIsHurtOnEntryOnly) {
    // The body ends its dash inside the hero and stays there for the rest of the dash.
    MakeHero(Vec3(0.0f, 0.0f, 14.2f));
    WretchedAttack* wretched = MakeWretched(7.0f);

    wretched->Attack();
    // 160 steps are 3.2 s, enough for the warning, the pause and the dash, about 2.1 s together.
    Steps(160);

    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].amount, 7.0f);
    // The line ends near z = 15 and the dash stops just short of it, so the body still overlaps
    // the hero at 14.2.
    EXPECT_GT(wretched->GetTransform().Position().z, 13.5f);

    // A second dash that starts inside the hero and leaves it enters nothing.
    wretched->Attack();
    Steps(160);
    EXPECT_EQ(hits.size(), 1u);
    // The second line points back towards the hero's origin and on past it, so the body ends near
    // its first starting place.
    EXPECT_LT(wretched->GetTransform().Position().z, 5.0f);
}

TEST_F(WretchedScene, ContactOutsideADashDoesNothing) {
    MakeHero(Vec3(0.0f, 0.0f, 10.0f));
    MakeWretched(7.0f);

    // Puts the hero inside the enemy's trigger sphere of radius 0.6 while no attack is running.
    hero->GetTransform().SetPosition(Vec3(0.3f, 0.0f, 0.0f));
    Steps(20);

    EXPECT_TRUE(hits.empty());
}

// ---- wiring ---------------------------------------------------------------------------------

enum class Wiring { NoLine, TemplateWithoutBeam, NoHero, InactiveLineOfTheEnemy };

struct WiringCase {
    const char* name;
    Wiring wiring;
};

class WretchedWiring : public WretchedScene, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(WretchedWiring, WithoutAUsableLineLogsTheMessageAndDoesNothing) {
    const WiringCase& c = GetParam();
    // Has to be settled before MakeWretched, which passes on the hero pointer; in the NoHero case
    // Setup receives null although the line template is valid.
    if (c.wiring != Wiring::NoHero) {
        MakeHero(Vec3(0.0f, 0.0f, 5.0f));
    }
    WretchedAttack* wretched = MakeWretched(7.0f);
    switch (c.wiring) {
        case Wiring::NoLine:
            wretched->redWarningTemplate.clear();
            break;
        case Wiring::TemplateWithoutBeam:
            wretched->redWarningTemplate = kBareLine;
            break;
        case Wiring::NoHero:
            break;
        case Wiring::InactiveLineOfTheEnemy: {
            engine::GameObject* line = engine.CreateObject("OwnLine", &wretched->GetTransform());
            line->AddComponent<engine::LineRenderer>();
            line->AddComponent<RedWarningBeam>();
            line->SetActive(false);
            wretched->redWarning = line;
            // With the template cleared there is nothing to clone, so the inactive line is the one
            // candidate left, and the attack does not accept it.
            wretched->redWarningTemplate.clear();
            break;
        }
    }

    wretched->Attack();
    // Three seconds, longer than a full attack, so a dash that started in spite of the message
    // would have moved the body.
    Steps(150);

    // Exactly one message per attack, not one for each frame.
    EXPECT_EQ(engine.GetLog().CountCaptured(kMissingLineText), 1);
    EXPECT_FALSE(wretched->redWarningBeam);
    EXPECT_FALSE(wretched->IsRoutineRunning("Move"));
    EXPECT_FALSE(wretched->IsAttacking());
    ExpectVecNear(wretched->GetTransform().Position(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Missing, WretchedWiring,
    ::testing::Values(WiringCase{"NoLine", Wiring::NoLine},
                      WiringCase{"TemplateWithoutBeam", Wiring::TemplateWithoutBeam},
                      WiringCase{"NoHero", Wiring::NoHero},
                      WiringCase{"InactiveLineOfTheEnemy", Wiring::InactiveLineOfTheEnemy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WretchedScene, LaterAttacksReuseTheCloneAndTheDestroyedAttackRemovesIt) {
    MakeHero(Vec3(0.0f, 0.0f, 30.0f));
    WretchedAttack* wretched = MakeWretched(1.0f);
    wretched->Attack();
    // 2.6 s cover the whole first attack, so the second begins after its dash has ended.
    Steps(130);
    wretched->Attack();
    Steps(5);
    // Still one line after two attacks, which shows that the first clone is used again.
    ASSERT_EQ(CountLive(kWarningLine), 1);
    EXPECT_EQ(wretched->redWarning.Get(), FindLive(kWarningLine));
    // The second line starts where the first dash ended.
    ExpectVecNear(wretched->redWarningBeam->lineRenderer->GetPosition(0),
                  wretched->GetTransform().Position(), 0.05f);

    // Removes the component and leaves the enemy in the scene. The clone is a scene root, not a
    // child, so it goes away only if the attack destroys it.
    engine.Destroy(wretched);
    Steps(1);

    EXPECT_EQ(CountLive(kWarningLine), 0);
    EXPECT_EQ(CountLive("Enemy"), 1);
}

TEST_F(WretchedScene, AnActiveLineOfTheEnemyIsUsedWithoutAClone) {
    MakeHero(Vec3(0.0f, 0.0f, 30.0f));
    WretchedAttack* wretched = MakeWretched(1.0f);
    // The template stays set on purpose: an active line that was assigned by hand must win over
    // it.
    engine::GameObject* own = engine.CreateObject("OwnLine");
    own->AddComponent<engine::LineRenderer>();
    own->AddComponent<RedWarningBeam>();
    wretched->redWarning = own;

    wretched->Attack();
    // 1.2 s, enough for the line to finish its one second of growth.
    Steps(60);

    EXPECT_EQ(CountLive(kWarningLine), 0);
    EXPECT_EQ(wretched->redWarningBeam.Get(), own->GetComponent<RedWarningBeam>());
    EXPECT_TRUE(wretched->redWarningBeam->isReadyToAttack);
}

}  // namespace
}  // namespace game::attack_testing
