/*
 * Follows a mage's area attack from the marker on the ground to the blast and the area's removal.
 * Follow places the area where the hero stands, Attack sets it off, and frames are then run while
 * the hero moves in or out of it. Hits are recorded with their time, so the tests can check when
 * damage falls as well as whether it does. The rest cover how the attack component holds on to its
 * area, replaces it and cleans it up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/enemies/attacks/mage_attack.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "tests/game/enemies/attacks/laser_area_fixture.h"

namespace game::attack_testing {
namespace {

using engine::Vec3;

constexpr const char* kArea = "TestArea";
const Vec3 kInside(0.0f);
// The box reaches 1.5 units from its centre, so this point is well clear of an area laid at the
// origin.
const Vec3 kOutside(6.0f, 0.0f, 0.0f);

// A mage ten units away from a hero at the origin. The area is a 3 x 3 trigger box with its
// marker and blast as hidden children, like the game's.
class MageScene : public AttackScene {
protected:
    MageScene() {
        // The builder reads particleLifeTime through the captured fixture when an area is made, so
        // a test can still change the value after this constructor, as long as it does so before
        // the first Follow.
        engine.Templates().Register(kArea, [this](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>(Vec3(3.0f, 1.0f, 3.0f), Vec3(0.0f, 0.5f, 0.0f))
                ->SetTrigger(true);
            auto* area = root.AddComponent<MageAttackObject>();
            area->SetParticleLifeTime(particleLifeTime);
            engine::GameObject* marker = engine.CreateObject("Marker", &root.GetTransform());
            marker->SetActive(false);
            area->damageEffect = marker;
            engine::GameObject* blast = engine.CreateObject("Blast", &root.GetTransform());
            blast->SetActive(false);
            area->diamondEffect = blast;
        });
        MakeHero(kInside);
        mage = MakeEnemy<MageAttack>(Vec3(10.0f, 0.0f, 0.0f), 9.0f);
        mage->mageAttack = kArea;
        RunFrames(1);
    }

    // The follow phase: Follow every frame for a few frames.
    void FollowFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            mage->Follow();
            RunFrames(1);
        }
    }

    float particleLifeTime = 1.8f;
    MageAttack* mage = nullptr;
};

// ---- the damage window ----------------------------------------------------------------------

struct Move {
    float at;  // seconds after the attack event
    Vec3 to;
};

struct WindowCase {
    const char* name;
    float particleLifeTime;
    Vec3 atBlast;
    // Must be sorted by time: the loop looks at just the next move and applies at most one per
    // frame.
    std::vector<Move> moves;
    std::optional<float> hitAt;  // seconds after the attack event
};

class MageWindow : public MageScene, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MageWindow, HurtsOnceIfTheHeroIsInsideDuringTheWindow) {
    const WindowCase& c = GetParam();
    // Set before following, because the first Follow makes the area. The hero is still at the
    // origin then, so the area lies there whatever place the case gives for the blast.
    particleLifeTime = c.particleLifeTime;
    FollowFor(5);
    hero->GetTransform().SetPosition(c.atBlast);
    RunFrames(2);

    mage->Attack();
    const double blast = Now();
    size_t next = 0;
    // Three seconds go past the area's removal at two, so a late second hit would be caught as
    // well.
    while (Now() - blast < 3.0) {
        if (next < c.moves.size() && Now() - blast >= c.moves[next].at) {
            hero->GetTransform().SetPosition(c.moves[next].to);
            ++next;
        }
        RunFrames(1);
    }

    if (c.hitAt.has_value()) {
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits[0].amount, 9.0f);
        EXPECT_GE(hits[0].time - blast, *c.hitAt - 1e-4);
        // The hit is found on a frame step, so it may come up to three frames late.
        EXPECT_LE(hits[0].time - blast, *c.hitAt + 3.0 * kFrame);
    } else {
        EXPECT_TRUE(hits.empty());
    }
}

// Damage is possible from 1.1 seconds after the attack until the particle lifetime ends or the
// area is removed at 2 seconds, whichever comes first. Entering at 1.5 hurts with a lifetime of
// 1.8 but not with 1.4. A lifetime of 1.1 leaves no window at all. With 3.0 the removal sets the
// limit: entering at 1.9 still hurts, at 2.1 nothing is left to do so. A hero who stays inside
// from the start is hit at 1.1, and just once.
INSTANTIATE_TEST_SUITE_P(
    Timelines, MageWindow,
    ::testing::Values(
        WindowCase{"StaysInside", 1.8f, kInside, {}, 1.1f},
        WindowCase{"EntersAtOneAndAHalf", 1.8f, kOutside, {{1.5f, kInside}}, 1.5f},
        WindowCase{"EntersAfterTheWindow", 1.4f, kOutside, {{1.5f, kInside}}, std::nullopt},
        WindowCase{"LeavesBeforeTheDelay", 1.8f, kInside, {{0.5f, kOutside}}, std::nullopt},
        WindowCase{"LeavesAndComesBack", 1.8f, kInside, {{0.5f, kOutside}, {1.3f, kInside}}, 1.3f},
        WindowCase{"WindowEndsAtTheDelay", 1.1f, kInside, {}, std::nullopt},
        WindowCase{
            "WindowPastTheDestructionStillOpenBeforeIt", 3.0f, kOutside, {{1.9f, kInside}}, 1.9f},
        WindowCase{"NothingAfterTheDestruction", 3.0f, kOutside, {{2.1f, kInside}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the area's life ------------------------------------------------------------------------

TEST_F(MageScene, FollowMarksWhereTheHeroStoodOnceAndTheAreaStaysThere) {
    FollowFor(1);
    engine::GameObject* area = mage->attackObject.Get();
    ASSERT_NE(area, nullptr);
    ExpectVecNear(area->GetTransform().Position(), kInside);
    EXPECT_TRUE(mage->mageAttackScript->damageEffect->ActiveSelf());
    EXPECT_FALSE(mage->mageAttackScript->diamondEffect->ActiveSelf());
    EXPECT_FLOAT_EQ(mage->mageAttackScript->damage, 9.0f);

    hero->GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 2.0f));
    // Ten more calls with the hero elsewhere must neither move the area nor make a second one.
    FollowFor(10);

    EXPECT_EQ(CountLive(kArea), 1);
    EXPECT_EQ(mage->attackObject.Get(), area);
    ExpectVecNear(area->GetTransform().Position(), kInside);
}

TEST_F(MageScene, BlastShowsAndTheAreaIsGoneTwoSecondsAfterTheAttack) {
    FollowFor(3);
    mage->Attack();
    EXPECT_TRUE(mage->mageAttackScript->diamondEffect->ActiveSelf());
    const double blast = Now();

    // The handle turns empty by itself once the area is destroyed, which is what ends the wait.
    RunUntil([&] { return !mage->attackObject; }, 300);

    EXPECT_NEAR(Now() - blast, 2.0, 1.5 * kFrame);
    EXPECT_EQ(CountLive(kArea), 0);
}

TEST_F(MageScene, AttackWithoutAnAreaDoesNothingAndTheNextFollowMarksAfresh) {
    mage->Attack();
    // Longer than the two seconds an area lasts after an attack, so a delayed hit or a leftover
    // area would show.
    RunSeconds(2.5f);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(CountLive(kArea), 0);

    FollowFor(2);
    mage->Attack();
    RunSeconds(2.5f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(mage->attackObject);

    // The last area has gone: this attack event has nothing to set off.
    mage->Attack();
    RunSeconds(2.5f);
    EXPECT_EQ(hits.size(), 1u);

    hero->GetTransform().SetPosition(Vec3(2.0f, 0.0f, 2.0f));
    RunFrames(1);
    FollowFor(1);
    EXPECT_EQ(CountLive(kArea), 1);
    ExpectVecNear(mage->attackObject->GetTransform().Position(), Vec3(2.0f, 0.0f, 2.0f));
}

TEST_F(MageScene, DestroyedAttackRemovesItsArea) {
    FollowFor(2);
    ASSERT_EQ(CountLive(kArea), 1);

    // Destroys the component alone. The enemy object stays alive, as the last check shows, so the
    // area has to go with the attack and not with its owner.
    engine.Destroy(mage);
    RunFrames(1);

    EXPECT_EQ(CountLive(kArea), 0);
    EXPECT_EQ(CountLive("Enemy"), 1);
}

TEST_F(MageScene, UnknownTemplateIsOneLineAndNoArea) {
    engine::GameObject* other = engine.CreateObject("Enemy");
    auto* lost = other->AddComponent<MageAttack>();
    lost->mageAttack = "NoSuchArea";
    lost->Setup(hero, nullptr, nullptr);
    RunFrames(1);

    // The template is asked for on repeated calls, yet the failure may be logged just once, not on
    // each of the 30 frames.
    for (int i = 0; i < 30; ++i) {
        lost->Follow();
        RunFrames(1);
    }

    EXPECT_FALSE(lost->attackObject);
    int lines = 0;
    for (const engine::LogEntry& entry : engine.GetLog().Captured()) {
        lines += entry.text.find("NoSuchArea") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace game::attack_testing
