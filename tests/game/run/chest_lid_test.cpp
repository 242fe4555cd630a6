/*
 * Drives a chest lid through a real animator: the lid watches for the animator to leave its closed
 * state, then shows the treasure, plays the burst and swings to its open angle. The constructor
 * wires the parts together by hand, and the tests fire the trigger and step frames of 0.05
 * seconds. Reactions come a frame late, so the number of frames between steps matters.
 */
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "game/run/chest_lid.h"

namespace {

constexpr float kFrame = 0.05f;

// The chest's controller in short: it leaves "Closed" on the trigger.
constexpr const char* kController = R"({
  "name": "Chest", "defaultState": "Closed",
  "parameters": [{"name": "OpenChest", "type": "trigger"}],
  "states": [
    {"name": "Closed", "clip": "ChestClosed", "length": 1.0, "loop": true},
    {"name": "Opening", "clip": "ChestOpening", "length": 0.6, "loop": false}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "OpenChest", "mode": "trigger"}]}
  ]
})";

class ChestLidTest : public ::testing::Test {
protected:
    ChestLidTest() {
        e.GetLog().SetEcho(false);
        engine::GameObject* chest = e.CreateObject("Chest");
        animator = chest->AddComponent<engine::Animator>(
            engine::AnimatorControllerLoader::FromText(kController, "chest.json").controller);
        engine::GameObject* lidObject = e.CreateObject("Lid", &chest->GetTransform());
        treasure = e.CreateObject("Treasure", &chest->GetTransform());
        engine::GameObject* burstObject = e.CreateObject("Burst", &chest->GetTransform());
        burst = burstObject->AddComponent<engine::ParticleSystem>();
        burst->playOnAwake = false;
        burst->Stop();  // it was enabled, so it would have played on its first frame
        lid = chest->AddComponent<game::ChestLid>();
        lid->animator = animator;
        lid->lid = lidObject;
        lid->treasure = treasure;
        lid->burst = burst;
        // At 10 degrees a frame the full swing takes 9 frames.
        lid->openAngle = 90.0f;
        lid->speed = 200.0f;  // 10 degrees a frame
    }

    float Angle() const {
        nlohmann::json out;
        // The angle is read from the component's own JSON description, so these tests also depend
        // on its "angle" key.
        lid->Describe(out);
        return out["angle"].get<float>();
    }

    engine::Engine e;
    engine::Animator* animator = nullptr;
    engine::GameObject* treasure = nullptr;
    engine::ParticleSystem* burst = nullptr;
    game::ChestLid* lid = nullptr;
};

TEST_F(ChestLidTest, StaysShutWhileTheChestIsClosed) {
    for (int i = 0; i < 10; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_FALSE(lid->IsOpened());
    // Nothing in the fixture hides the treasure, so it is the lid that must have done so.
    EXPECT_FALSE(treasure->ActiveSelf());
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(Angle(), 0.0f);
}

TEST_F(ChestLidTest, OpensOnceTheAnimatorLeavesClosedAndStopsAtItsAngle) {
    e.Frame(kFrame);
    animator->SetTrigger("OpenChest");
    e.Frame(kFrame);  // the animator takes the trigger at the end of this frame
    EXPECT_FALSE(lid->IsOpened());
    // The lid sees the new state in this frame and already takes its first step: 200 degrees a
    // second times 0.05 seconds is 10.
    e.Frame(kFrame);
    EXPECT_TRUE(lid->IsOpened());
    EXPECT_TRUE(treasure->ActiveSelf());
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FLOAT_EQ(Angle(), 10.0f);
    // Twenty more steps would reach 210 degrees without a limit, so the check below proves the
    // stop at 90.
    for (int i = 0; i < 20; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_FLOAT_EQ(Angle(), 90.0f);
}

TEST_F(ChestLidTest, TheLidStandsWhileTheGameIsPaused) {
    animator->SetTrigger("OpenChest");
    e.Frame(kFrame);
    e.Frame(kFrame);
    const float before = Angle();
    // A zero time scale makes the scaled frame time zero, so frames still run but speed times time
    // adds no angle.
    e.GetTime().timeScale = 0.0f;
    e.Frame(kFrame);
    e.Frame(kFrame);
    EXPECT_FLOAT_EQ(Angle(), before);
}

}  // namespace
