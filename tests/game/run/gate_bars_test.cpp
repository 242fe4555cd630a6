/*
 * Checks that gate bars slide between a closed and an open height, and that a glow shows while the
 * gate is open. The tests flip the animator's "Open" flag and step frames of 0.05 seconds, reading
 * the bars' local height after each move.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/run/gate_bars.h"

namespace {

constexpr float kFrame = 0.05f;

// With one state and no transitions the animator can't change state, so the bars have to follow
// the "Open" parameter itself.
constexpr const char* kController = R"({
  "name": "Gate", "defaultState": "Closed",
  "parameters": [{"name": "Open", "type": "bool", "defaultValue": false}],
  "states": [{"name": "Closed", "clip": "GateClosed", "length": 1.0, "loop": true}],
  "transitions": []
})";

class GateBarsTest : public ::testing::Test {
protected:
    GateBarsTest() {
        e.GetLog().SetEcho(false);
        engine::GameObject* gate = e.CreateObject("Gate");
        animator = gate->AddComponent<engine::Animator>(
            engine::AnimatorControllerLoader::FromText(kController, "gate.json").controller);
        bars = e.CreateObject("Bars", &gate->GetTransform());
        glow = e.CreateObject("Glow", &gate->GetTransform());
        look = gate->AddComponent<game::GateBars>();
        look->animator = animator;
        look->bars = bars;
        look->glow = glow;
        look->closedY = 0.0f;
        look->openY = -2.0f;
        // The whole way of two units therefore takes four frames.
        look->speed = 10.0f;  // half a unit a frame
    }

    float BarsY() const { return bars->GetTransform().LocalPosition().y; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            e.Frame(kFrame);
        }
    }

    engine::Engine e;
    engine::Animator* animator = nullptr;
    engine::GameObject* bars = nullptr;
    engine::GameObject* glow = nullptr;
    game::GateBars* look = nullptr;
};

TEST_F(GateBarsTest, ClosedBarsStandAndTheGlowIsHidden) {
    Frames(3);
    EXPECT_FLOAT_EQ(BarsY(), 0.0f);
    EXPECT_FALSE(glow->ActiveSelf());
    nlohmann::json out;
    look->Describe(out);
    EXPECT_EQ(out["open"], false);
}

TEST_F(GateBarsTest, TheBarsSinkWhileOpenAndRiseWhenClosedAgain) {
    // A closed frame comes first, so the opening below is a change seen while running and not the
    // starting state.
    e.Frame(kFrame);
    animator->SetBool("Open", true);
    e.Frame(kFrame);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(BarsY(), -0.5f);
    // Ten frames could cover five units, far more than the 1.5 that remain, so this tests the
    // limit.
    Frames(10);
    EXPECT_FLOAT_EQ(BarsY(), -2.0f);  // stops at the floor, not beyond

    animator->SetBool("Open", false);
    e.Frame(kFrame);
    EXPECT_FALSE(glow->ActiveSelf());
    // One step of 0.5 back up from -2.0, taken in the same frame that hides the glow.
    EXPECT_FLOAT_EQ(BarsY(), -1.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(BarsY(), 0.0f);
}

TEST_F(GateBarsTest, AGateOpenAtTheStartShowsItsGlowAtOnce) {
    // Set before the first frame, so the component must read the flag at its start and not wait
    // for a change.
    animator->SetBool("Open", true);
    e.Frame(kFrame);
    EXPECT_TRUE(glow->ActiveSelf());
}

}  // namespace
