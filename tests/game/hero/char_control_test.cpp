/*
 * Checks how stick input moves, turns and animates the hero, and how falling, pausing and changing
 * rooms affect it. Each test builds its own HeroScene, steers or releases the stick, runs frames
 * and reads back transforms, flags and animator parameters. The stick's input passes through the
 * joystick handler, which can hold it back, to the hero's control, and press and release also set
 * animation states. Walking, turning and falling follow the game clock, while the stick is still
 * read when that clock stands. Two parameterised suites hold the expected animator values and
 * cursor angles as tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/joystick.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/tolmi_char.h"
#include "game/services/camera_service.h"
#include "tests/game/hero/hero_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using herotest::HeroScene;
using herotest::SceneOptions;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Drops the height, so that a small settling on the floor does not disturb a check of the walked
// distance.
Vec3 Ground(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

// Speed does not depend on deflection: an input of 0.03 still covers 4 units in one second. The
// walking flag and its effects have a threshold of their own, which this input stays below.
TEST(HeroMovement, TinyInputWalksAtFullSpeedWithoutCountingAsWalking) {
    HeroScene s;
    const Vec3 start = s.heroObject->GetTransform().Position();
    s.Steer(Vec2(0.03f, 0.0f));
    s.RunSeconds(1.0f);
    ExpectNear(Ground(s.heroObject->GetTransform().Position() - start), Vec3(4.0f, 0.0f, 0.0f),
               0.02f);
    EXPECT_FALSE(s.control->isWalking);
    EXPECT_FALSE(s.groundCursor->ActiveSelf());
    EXPECT_FALSE(s.runParticle->ActiveSelf());
}

TEST(HeroMovement, FullInputWalksShowsTheEffectsAndPlacesTheCursorByDeflection) {
    HeroScene s;
    s.Steer(Vec2(0.6f, 0.8f));
    s.Run(1);
    // Taken between two frames, because both the cursor and the step of the second frame are
    // measured from here.
    const Vec3 before = s.heroObject->GetTransform().Position();
    s.Run(1);
    EXPECT_TRUE(s.control->isWalking);
    EXPECT_TRUE(s.runParticle->ActiveSelf());
    ASSERT_TRUE(s.groundCursor->ActiveSelf());
    // Placed from where the hero stood when the frame began.
    ExpectNear(s.groundCursor->GetTransform().Position(), before + Vec3(1.5f, 0.0f, 2.0f));
    const Vec3 step = s.heroObject->GetTransform().Position() - before;
    // At 4 units a second one frame covers 4 / 60, about 0.067 units, split by the input into 0.04
    // along x and 0.053 along z.
    ExpectNear(Ground(step), Vec3(0.6f, 0.0f, 0.8f) * (4.0f / 60.0f), 1e-4f);

    const Vec3 start = s.heroObject->GetTransform().Position();
    s.RunSeconds(0.5f);
    ExpectNear(Ground(s.heroObject->GetTransform().Position() - start),
               Vec3(0.6f, 0.0f, 0.8f) * 2.0f, 0.02f);

    s.Release();
    s.Run(1);
    EXPECT_FALSE(s.control->isWalking);
    EXPECT_FALSE(s.groundCursor->ActiveSelf());
    EXPECT_FALSE(s.runParticle->ActiveSelf());
}

TEST(HeroMovement, TurnsSmoothlyTowardsTheDirectionOfTravel) {
    HeroScene s;
    // Starts a quarter turn away from the direction of travel, so that a blend and a snap can be
    // told apart after five frames.
    s.heroObject->GetTransform().SetForward(Vec3(1.0f, 0.0f, 0.0f));
    s.Steer(Vec2(0.0f, 1.0f));
    s.Run(5);
    const float early =
        herotest::GroundAngle(s.heroObject->GetTransform().Forward(), engine::kForward);
    EXPECT_GT(early, 10.0f) << "the turn is a blend, not a snap";
    s.Run(25);
    EXPECT_LT(herotest::GroundAngle(s.heroObject->GetTransform().Forward(), engine::kForward),
              3.0f);
    EXPECT_NEAR(s.heroObject->GetTransform().Forward().y, 0.0f, 1e-5f);
}

// The hero starts out facing +z, so straight back is exactly opposite and its facing stays put
// while it walks. A sideways part of only 0.01 is enough to make it turn round.
TEST(HeroMovement, ExactlyOppositeInputNeverTurnsButASlightSidewaysPartDoes) {
    HeroScene s;
    s.Steer(Vec2(0.0f, -1.0f));
    s.RunSeconds(1.0f);
    EXPECT_LT(herotest::GroundAngle(s.heroObject->GetTransform().Forward(), engine::kForward),
              0.01f);
    // One second at 4 units a second, with half a unit of slack.
    EXPECT_LT(s.heroObject->GetTransform().Position().z, -3.5f) << "it still walks backwards";

    s.Steer(Vec2(0.01f, -1.0f));
    s.RunSeconds(2.0f);
    EXPECT_LT(
        herotest::GroundAngle(s.heroObject->GetTransform().Forward(), Vec3(0.0f, 0.0f, -1.0f)),
        3.0f);
}

TEST(HeroMovement, PausedTimeFreezesWalkingTurningAndFalling) {
    HeroScene s(SceneOptions{.heroStart = Vec3(0.0f, 5.0f, 0.0f), .floor = false});
    // Falling for half a second first gives a vertical speed other than zero. A freeze checked
    // from rest would prove little.
    s.RunSeconds(0.5f);
    s.Steer(Vec2(1.0f, 0.0f));
    s.Run(1);
    const Vec3 position = s.heroObject->GetTransform().Position();
    const Vec3 forward = s.heroObject->GetTransform().Forward();
    const float falling = s.control->verticalVelocity.y;
    // Frames keep running at a time scale of zero, but each adds no game time.
    s.E().GetTime().timeScale = 0.0f;
    s.RunSeconds(1.0f);
    ExpectNear(s.heroObject->GetTransform().Position(), position, 1e-6f);
    ExpectNear(s.heroObject->GetTransform().Forward(), forward, 1e-6f);
    EXPECT_FLOAT_EQ(s.control->verticalVelocity.y, falling);
    EXPECT_TRUE(s.control->isWalking) << "the stick is still read";
}

// A hundredth of 9.81 is 0.0981. After one second without a floor the speed is 0.0981 downwards
// and the drop is half of that, about 0.049.
TEST(HeroMovement, OnlyAHundredthOfGravityPullsTheHero) {
    HeroScene s(SceneOptions{.heroStart = Vec3(0.0f, 5.0f, 0.0f), .floor = false});
    const float startY = s.heroObject->GetTransform().Position().y;
    s.RunSeconds(1.0f);
    EXPECT_NEAR(s.control->verticalVelocity.y, -0.0981f, 0.003f);
    EXPECT_NEAR(startY - s.heroObject->GetTransform().Position().y, 0.049f, 0.003f);
    EXPECT_FALSE(s.control->isGrounded);
}

TEST(HeroMovement, GroundStopsTheFall) {
    HeroScene s;
    s.RunSeconds(1.0f);
    EXPECT_TRUE(s.control->isGrounded);
    // The tolerance leaves room for one frame of gravity, 0.0981 / 60 or about 0.0016, but not for
    // a speed that builds up over the second.
    EXPECT_NEAR(s.control->verticalVelocity.y, 0.0f, 0.002f);
    EXPECT_NEAR(s.heroObject->GetTransform().Position().y, 0.0f, 0.1f);
}

// Each passage adds 250 along x, counted from the recorded start and not from where the hero has
// walked to. The steering in between must therefore leave no trace in the final position.
TEST(HeroRoomChange, TwoPassagesPutTheHeroTwoRoomStepsFromItsStart) {
    HeroScene s(SceneOptions{.heroStart = Vec3(1.0f, 0.0f, 2.0f)});
    const Vec3 start = s.control->firstCharPosition;
    ExpectNear(start, Vec3(1.0f, 0.0f, 2.0f));
    s.Steer(Vec2(1.0f, 0.3f));
    s.RunSeconds(0.5f);
    s.control->GoToNewRoom();
    s.RunSeconds(0.5f);
    s.control->GoToNewRoom();
    ExpectNear(s.heroObject->GetTransform().Position(), start + Vec3(500.0f, 0.0f, 0.0f));
    ExpectNear(s.camera->GetTransform().Position(),
               s.heroObject->GetTransform().Position() + s.camera->offset);
    // The mover has to be left enabled after the jump, or the hero could not walk in the new room.
    EXPECT_TRUE(s.mover->Enabled());
}

// The animator parameters each operation leaves, "-" for untouched.
struct AnimCase {
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing and reach everything
    // through the scene they are given.
    void (*act)(HeroScene&);
    const char* running;
    const char* idle;
    const char* shooting;
    bool dieTriggered;
};

class HeroAnimatorParameters : public ::testing::TestWithParam<AnimCase> {};

void ExpectBool(const engine::Animator& a, const char* parameter, const char* expected,
                bool before) {
    // Converted to a string because comparing two char pointers would compare addresses, not text.
    const std::string e = expected;
    const bool want = e == "-" ? before : e == "true";
    EXPECT_EQ(a.GetBool(parameter), want) << parameter;
}

TEST_P(HeroAnimatorParameters, FollowTheTable) {
    const AnimCase& c = GetParam();
    HeroScene s;
    engine::Animator& a = *s.animator;
    // A mixed starting point, so "untouched" differs from every value set.
    a.SetBool("isRunning", true);
    a.SetBool("isIdle", true);
    a.SetBool("isShooting", true);
    c.act(s);
    ExpectBool(a, "isRunning", c.running, true);
    ExpectBool(a, "isIdle", c.idle, true);
    ExpectBool(a, "isShooting", c.shooting, true);
    EXPECT_EQ(a.GetBool("Die"), c.dieTriggered);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, HeroAnimatorParameters,
    ::testing::Values(
        AnimCase{"PointerDown",
                 [](HeroScene& s) {
                     // Taking the battle component away leaves only what the control itself
                     // writes. With it, a release would also search for a target and set the idle
                     // or shooting parameters.
                     s.control->charBattle = nullptr;
                     s.control->PointerDown();
                 },
                 "true", "false", "false", false},
        AnimCase{"PointerUp",
                 [](HeroScene& s) {
                     s.control->charBattle = nullptr;
                     s.control->PointerUp();
                 },
                 "false", "-", "-", false},
        AnimCase{"StartIdleAnim", [](HeroScene& s) { s.control->StartIdleAnim(); }, "-", "true",
                 "false", false},
        AnimCase{"StartAttackAnim", [](HeroScene& s) { s.control->StartAttackAnim(); }, "-",
                 "false", "true", false},
        AnimCase{"Killed", [](HeroScene& s) { s.control->Killed(); }, "-", "-", "false", true},
        AnimCase{"Removed",
                 [](HeroScene& s) {
                     s.E().Destroy(s.control);
                     // A frame of zero length lets the destruction take effect without moving the
                     // game clock.
                     s.E().Frame(0.0f);
                 },
                 "false", "true", "false", false}),
    [](const ::testing::TestParamInfo<AnimCase>& i) { return std::string(i.param.name); });

TEST(HeroJoystick, ThumbDownAndUpReachTheHeroAndThePanelsPicture) {
    HeroScene s;
    s.Steer(Vec2(0.5f, 0.0f));
    EXPECT_TRUE(s.animator->GetBool("isRunning"));
    EXPECT_FALSE(s.dummyJoystick->ActiveSelf());
    s.Release();
    EXPECT_FALSE(s.animator->GetBool("isRunning"));
    EXPECT_TRUE(s.dummyJoystick->ActiveSelf());
    // The room is empty: letting go puts the hero to idle.
    EXPECT_TRUE(s.animator->GetBool("isIdle"));
}

// The stick is held while the skill choice is open, so the hero standing still shows that the
// handler reports zero input and not that the thumb is up.
TEST(HeroJoystick, SkillChoiceAndSwitchingOffHoldTheHero) {
    HeroScene s;
    s.Steer(Vec2(1.0f, 0.0f));
    s.handler->SetLevelSelection(true);
    const Vec3 start = s.heroObject->GetTransform().Position();
    s.RunSeconds(0.5f);
    ExpectNear(s.heroObject->GetTransform().Position(), start, 1e-4f);
    EXPECT_EQ(s.handler->input, Vec2(0.0f));
    // Input held back on purpose must not be reported as a missing stick.
    EXPECT_FALSE(s.E().GetLog().Contains("Joystick is missing"));

    s.handler->SetLevelSelection(false);
    // No frame runs between lifting the hold and switching off, so the hero has no chance to move
    // and the first start position still serves.
    s.handler->Disable();
    EXPECT_FALSE(s.handler->GetGameObject().ActiveSelf());
    // The stick lets go of a press when hidden, so the hero stands.
    s.RunSeconds(0.5f);
    ExpectNear(s.heroObject->GetTransform().Position(), start, 1e-4f);
    s.handler->Enable();
    EXPECT_TRUE(s.handler->GetGameObject().ActiveSelf());
}

TEST(HeroJoystick, MissingStickWarnsOnEveryReadAndTheHeroStands) {
    HeroScene s;
    s.E().Destroy(s.stick);
    s.Run(1);
    // Clears what was logged up to now, so that only the next three frames are counted.
    s.E().GetLog().ClearCaptured();
    const Vec3 start = s.heroObject->GetTransform().Position();
    s.Run(3);
    ExpectNear(s.heroObject->GetTransform().Position(), start, 1e-4f);
    // One read by the hero per frame and one by the cursor per physics step.
    EXPECT_GE(s.E().GetLog().CountCaptured("Joystick is missing!!!!"), 3);
}

struct CursorCase {
    const char* name;
    Vec2 input;
    float degrees;
};

class HeroJoystickCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(HeroJoystickCursor, PointsAlongTheStick) {
    const CursorCase& c = GetParam();
    HeroScene s;
    // A zero input is left out altogether, so that case covers a stick that was never touched.
    if (c.input != Vec2(0.0f)) {
        s.Steer(c.input);
    }
    s.Run(2);
    const Vec3 up = s.directionCursor->GetTransform().Up();
    // The up axis of an unrotated object already points 90 degrees from +x, hence the added 90.
    // For "Right", -90 + 90 = 0 gives an up axis of (1, 0).
    const float expected = glm::radians(c.degrees + 90.0f);
    EXPECT_NEAR(up.x, std::cos(expected), 1e-3f);
    EXPECT_NEAR(up.y, std::sin(expected), 1e-3f);
}

// Each angle is that of the stick from +x, less 90. Down-left lies at -135, so -135 - 90 = -225,
// written here as 135 - 360. With no input the angle counts as 0, which leaves -90.
INSTANTIATE_TEST_SUITE_P(
    Inputs, HeroJoystickCursor,
    ::testing::Values(CursorCase{"Up", {0.0f, 1.0f}, 0.0f},
                      CursorCase{"Right", {1.0f, 0.0f}, -90.0f},
                      CursorCase{"DownLeft", {-0.6f, -0.6f}, 135.0f - 360.0f},
                      CursorCase{"NoneTurnsByMinusNinety", {0.0f, 0.0f}, -90.0f}),
    [](const ::testing::TestParamInfo<CursorCase>& i) { return std::string(i.param.name); });

}  // namespace
