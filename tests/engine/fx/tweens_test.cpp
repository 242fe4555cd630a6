/*
 * Runs the tween system inside a real engine, stepped in frames of 1/60 s, and checks the values
 * that setters receive and how often callbacks fire. A typical test makes a tween, chains its
 * settings on the returned handle, runs some frames and then reads locals that the lambdas
 * captured by reference. The parameterised suites cover ease curves, loop kinds and the ways a
 * target or owner can go away. The rest deal with pausing, killing, stale handles, delays and
 * callbacks that change the tween system while it is running.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fx/tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;

constexpr float kFrame = 1.0f / 60.0f;

// A group with a common opacity, as the UI's canvas group offers it.
class FadingGroup : public engine::Component {
public:
    // Offers opacity through an accessor pair, whereas Picture below has just a colour field;
    // TweenAlpha has to accept both shapes.
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1.0f;
};

// A picture whose colour carries the opacity.
class Picture : public engine::Component {
public:
    struct Rgba {
        // Alpha starts at 0 and the other channels at 1, so a fade-in that wrote to the wrong
        // channel or reset the colour would show.
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 0.0f;
    };
    Rgba color;
};

class TweensTest : public ::testing::Test {
protected:
    TweensTest() : tweens(e.GetSystem<engine::Tweens>()) { e.GetLog().SetEcho(false); }

    void RunFor(float seconds) {
        // Rounds to the nearest frame, because a quotient such as 0.25 / kFrame may land just
        // under 15 and a bare cast would drop a frame. A time between frames also snaps: 0.49 s is
        // 29.4 frames and runs 29.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            e.Frame(kFrame);
        }
    }

    // Must stay declared before tweens: members are initialised in declaration order, and the
    // constructor asks this engine for the system that tweens refers to.
    engine::Engine e;
    engine::Tweens& tweens;
};

struct EaseCase {
    Ease ease;
    float half;  // eased value at t = 0.5
};

class EaseAtHalfway : public TweensTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseAtHalfway, TweenValueFollowsTheCurve) {
    float value = -1.0f;
    // The range of 10 scales the curve, so InQuad at half time must give 2.5. Thirty frames of
    // 1/60 s bring the one-second tween to t = 0.5.
    tweens.TweenFloat(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(GetParam().ease);
    RunFor(0.5f);
    EXPECT_NEAR(value, 10.0f * GetParam().half, 1e-3f) << engine::EaseName(GetParam().ease);
}

// The Back curves leave the 0 to 1 range on purpose: InBack gives about -0.877 on the 0 to 10
// tween and OutBack about 10.877, so clamping the eased value would fail here.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtHalfway,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.29289f},
                      EaseCase{Ease::OutSine, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InBack, -0.0877f}, EaseCase{Ease::OutBack, 1.0877f},
                      EaseCase{Ease::InOutBack, 0.5f}));

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndReadsBackByName) {
    // Walks the enumerators by number, which relies on them being contiguous from 0 with InOutBack
    // last. A curve added after it would go unchecked until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(engine::EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << engine::EaseName(ease);
        EXPECT_NEAR(engine::EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << engine::EaseName(ease);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    // An unknown name yields an empty optional, not some default curve.
    EXPECT_FALSE(engine::EaseFromName("OutBounce").has_value());
}

TEST_F(TweensTest, CountUpEndsExactlyOnTheTargetAndCompletesOnce) {
    float value = 0.0f;
    int steps = 0;
    int completions = 0;
    // No ease is set, so the midway checks ask merely that the value lies strictly between the
    // ends and hold for whatever the default curve is.
    TweenHandle h = tweens.TweenFloat(0.0f, 37.0f, 0.5f, [&](float v) { value = v; })
                        .OnUpdate([&] { ++steps; })
                        .OnComplete([&] { ++completions; });
    RunFor(0.25f);
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 37.0f);
    EXPECT_TRUE(h.IsActive());
    RunFor(0.25f);
    // Compared exactly: the last step has to deliver the target itself, not a sum of frame times
    // that comes close to it.
    EXPECT_EQ(value, 37.0f);
    EXPECT_EQ(completions, 1);
    // Half a second is 30 frames, and the finishing frame counts as an update too. The extra
    // second run below must add neither steps nor completions.
    EXPECT_EQ(steps, 30);
    EXPECT_FALSE(h.IsActive());
    RunFor(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, 30);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at;        // seconds
    float expected;  // value, linear 0 -> 1 over 0.5 s
    bool active;
};

class Loops : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValueAlongTheLoops) {
    // Each pass lasts 0.5 s. Yoyo at 0.9 s is 0.4 s into its second, backward pass: 1 - 0.8 = 0.2.
    // Endless Yoyo at 10.6 s has done 21 passes and is 0.1 s into a backward one: 0.8. Restart at
    // 0.6 s is 0.1 s into a fresh pass: 0.2.
    const LoopCase c = GetParam();
    float value = -1.0f;
    int completions = 0;
    TweenHandle h = tweens.TweenFloat(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completions; });
    RunFor(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(h.IsActive(), c.active);
    // Completion belongs to the whole run of loops: it stays at 0 between passes and becomes 1
    // when the last one ends. With -1 loops that moment does not come.
    EXPECT_EQ(completions, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Loops,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 2, 0.25f, 0.5f, true},
                                           LoopCase{LoopType::Yoyo, 2, 0.75f, 0.5f, true},
                                           LoopCase{LoopType::Yoyo, 2, 0.9f, 0.2f, true},
                                           LoopCase{LoopType::Yoyo, 2, 1.5f, 0.0f, false},
                                           LoopCase{LoopType::Yoyo, 3, 2.0f, 1.0f, false},
                                           LoopCase{LoopType::Yoyo, -1, 10.6f, 0.8f, true},
                                           LoopCase{LoopType::Restart, 2, 0.6f, 0.2f, true},
                                           LoopCase{LoopType::Restart, 2, 1.5f, 1.0f, false},
                                           LoopCase{LoopType::Restart, -1, 7.75f, 0.5f, true}));

TEST_F(TweensTest, PingPongHeightBobsAboutTheStart) {
    engine::GameObject* arrow = e.CreateObject("Arrow");
    arrow->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Just the far end is given; the near end is the height of 2 that the arrow already has. The
    // position must therefore be set before the tween is made.
    tweens.TweenLocalY(arrow->GetTransform(), 2.7f, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    float lowest = 10.0f;
    float highest = -10.0f;
    // 300 frames are 5 s, or ten passes of 0.5 s, so both turning points are reached several times
    // and any drift would widen the range.
    for (int i = 0; i < 300; ++i) {
        e.Frame(kFrame);
        const float y = arrow->GetTransform().LocalPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(lowest, 2.0f, 1e-3f);
    EXPECT_NEAR(highest, 2.7f, 1e-3f);
    EXPECT_EQ(arrow->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(arrow->GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensAndDelayedCalls) {
    float value = 0.0f;
    int calls = 0;
    tweens.TweenFloat(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    RunFor(0.25f);
    const float paused = value;
    e.GetTime().timeScale = 0.0f;
    // Frames still run during the pause, but with scaled time at a standstill. The 2 s here would
    // otherwise finish both the tween and the call.
    RunFor(2.0f);
    EXPECT_EQ(value, paused);
    EXPECT_EQ(calls, 0);
    e.GetTime().timeScale = 1.0f;
    // Scaled time picks up at 0.25 s and reaches 0.5 s, which puts the tween at half and makes the
    // delayed call due.
    RunFor(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    float a = 0.0f;
    float b = 0.0f;
    int completedA = 0;
    int completedB = 0;
    TweenHandle ha = tweens.TweenFloat(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).OnComplete([&] {
        ++completedA;
    });
    TweenHandle hb = tweens.TweenFloat(0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
                         .SetLoops(2, LoopType::Yoyo)
                         .OnComplete([&] { ++completedB; });
    RunFor(0.3f);
    const float stoppedAt = a;
    // A plain Kill leaves the value as last written and does not run the completion callback.
    ha.Kill();
    // Kill(true) jumps to the end of the last loop, not of the current one. Two Yoyo passes go 0
    // to 1 to 0, so b becomes 0 although its first pass was still rising, and the completion runs.
    hb.Kill(true);
    RunFor(1.0f);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(b, 0.0f) << "an even number of ping-pong loops ends at the start";
    EXPECT_EQ(completedB, 1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    // The handle is spent by now, so completing it again must not call back a second time.
    hb.Kill(true);
    EXPECT_EQ(completedB, 1);
}

TEST_F(TweensTest, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
    int firstDone = 0;
    TweenHandle first = tweens.DelayedCall(0.1f, [&] { ++firstDone; });
    // The first call has to be over before the next tween is made, or its slot would not be free
    // to take.
    RunFor(0.2f);
    ASSERT_EQ(firstDone, 1);
    float value = 0.0f;
    TweenHandle second = tweens.TweenFloat(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    first.Kill();
    // Each setting would leave a mark on the new tween if the old handle still reached it: endless
    // loops would keep it from ending, and the callback would fail the test. The chain itself must
    // work on a dead handle.
    first.SetEase(Ease::InBack).SetLoops(-1).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsActive());
    RunFor(1.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(second.IsActive());
}

enum class Gone { Object, Component };

class DestroyedTarget : public TweensTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(DestroyedTarget, EndsTheTweenWithoutTouchingIt) {
    engine::GameObject* panel = e.CreateObject("Panel");
    auto* group = panel->AddComponent<FadingGroup>();
    int completions = 0;
    int updates = 0;
    TweenHandle alpha = tweens.TweenAlpha(group, 0.0f, 5.0f).OnComplete([&] { ++completions; });
    // Its target is the panel's transform, not the group. It therefore ends with the object but
    // carries on when just the group is destroyed.
    TweenHandle height = tweens.TweenLocalY(panel->GetTransform(), 5.0f, 5.0f);
    // The setter writes through a raw pointer, which the tween system cannot see into; SetTarget
    // is what ties this tween to the group's lifetime.
    TweenHandle custom = tweens.TweenFloat(0.0f, 1.0f, 5.0f, [group](float v) { group->alpha = v; })
                             .SetTarget(group)
                             .OnUpdate([&] { ++updates; });
    RunFor(0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    const int updatesBefore = updates;
    if (GetParam() == Gone::Object) {
        e.Destroy(panel);
    } else {
        e.Destroy(group);
    }
    RunFor(1.0f);
    EXPECT_FALSE(alpha.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_EQ(height.IsActive(), GetParam() == Gone::Component);
    EXPECT_EQ(completions, 0);
    EXPECT_LE(updates, updatesBefore + 1) << "at most the frame of the destruction";
    // A tween ended by the loss of its target is over without having completed, and asking for
    // completion afterwards must not make up for it.
    alpha.Kill(true);
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedTarget, ::testing::Values(Gone::Object, Gone::Component));

enum class Bound { Tween, DelayedCall };
enum class Owner { Lives, ObjectDestroyed, ComponentDestroyed };

class OwnerBound : public TweensTest,
                   public ::testing::WithParamInterface<std::tuple<Bound, Owner>> {};

// Bound to an owner, a tween's setter and completion (or a delayed call) run as unbound ones
// while the owner lives, and never once it is gone: callbacks may use the owner directly.
TEST_P(OwnerBound, CallbacksRunOnlyWhileTheOwnerLives) {
    const auto [bound, owner] = GetParam();
    engine::GameObject* holder = e.CreateObject("Holder");
    auto* group = holder->AddComponent<FadingGroup>();
    int steps = 0;
    int calls = 0;
    int completions = 0;
    // Both factories return the same handle type, so one completion counter serves either kind.
    // Both last 1 s, which leaves them unfinished when the owner goes at 0.5 s and due well within
    // the second that follows.
    const TweenHandle h =
        (bound == Bound::Tween ? tweens.TweenFloat(*group, 0.0f, 1.0f, 1.0f,
                                                   [&, group](float v) {
                                                       // Uses the owner with no check of its own; a step
                                                       // after the destruction would write to a component
                                                       // that is gone.
                                                       group->alpha = v;
                                                       ++steps;
                                                   })
                               : tweens.DelayedCall(*group, 1.0f, [&] { ++calls; }))
            .OnComplete([&] { ++completions; });
    RunFor(0.5f);
    const int stepsBefore = steps;
    if (owner == Owner::ObjectDestroyed) {
        e.Destroy(holder);
    } else if (owner == Owner::ComponentDestroyed) {
        e.Destroy(group);
    }
    RunFor(1.0f);
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    const bool lives = owner == Owner::Lives;
    EXPECT_EQ(completions, lives ? 1 : 0);
    if (bound == Bound::Tween) {
        EXPECT_GT(stepsBefore, 0);
        if (lives) {
            // The group may be read in this branch alone, since in the others it has been
            // destroyed.
            EXPECT_EQ(group->alpha, 1.0f);
        } else {
            EXPECT_LE(steps, stepsBefore + 1) << "at most the frame of the destruction";
        }
    } else {
        EXPECT_EQ(calls, lives ? 1 : 0);
    }
}

// Builds readable suffixes such as TweenOwnerLives. The two tables are indexed by enum value, so
// their order must follow Bound and Owner; GoogleTest needs the resulting names to be unique.
std::string OwnerBoundName(const ::testing::TestParamInfo<std::tuple<Bound, Owner>>& info) {
    constexpr const char* kBound[] = {"Tween", "DelayedCall"};
    constexpr const char* kOwner[] = {"OwnerLives", "ObjectDestroyed", "ComponentDestroyed"};
    return std::string(kBound[static_cast<int>(std::get<0>(info.param))]) +
           kOwner[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnerBound,
                         ::testing::Combine(::testing::Values(Bound::Tween, Bound::DelayedCall),
                                            ::testing::Values(Owner::Lives, Owner::ObjectDestroyed,
                                                              Owner::ComponentDestroyed)),
                         OwnerBoundName);

TEST_F(TweensTest, AlphaOfAColourFieldFadesIn) {
    auto* picture = e.CreateObject("Header")->AddComponent<Picture>();
    // Starts from the picture's current alpha of 0, so 9 of the 18 frames give 0.5.
    tweens.TweenAlpha(picture, 1.0f, 0.3f).SetEase(Ease::Linear);
    RunFor(0.15f);
    EXPECT_NEAR(picture->color.a, 0.5f, 1e-3f);
    RunFor(0.2f);
    EXPECT_EQ(picture->color.a, 1.0f);
    EXPECT_EQ(picture->color.r, 1.0f);
}

TEST_F(TweensTest, MissingAlphaTargetIsLoggedAndInert) {
    // Capture has to begin before the call, because the message is logged while the tween is being
    // requested.
    e.GetLog().StartCapture();
    FadingGroup* none = nullptr;
    TweenHandle h = tweens.TweenAlpha(none, 0.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(e.GetLog().Contains("TweenAlpha has no target"));
    // A caller may chain settings without testing the handle first, even when no tween was made.
    h.SetEase(Ease::Linear).Kill(true);
}

TEST_F(TweensTest, DelayedCallFiresOnceAtItsTime) {
    std::vector<double> at;
    tweens.DelayedCall(0.5f, [&] { at.push_back(e.GetTime().time); });
    // Runs 29 frames, about 0.483 s, so the call falls due on the very next one.
    RunFor(0.49f);
    EXPECT_TRUE(at.empty());
    RunFor(2.0f);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 0.5, 1e-4);
}

TEST_F(TweensTest, DelayHoldsTheStartValueBack) {
    float value = -1.0f;
    tweens.TweenFloat(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetDelay(1.0f);
    RunFor(0.9f);
    // The setter is not called at all during the delay, not even with the start value 0; the -1
    // put there beforehand survives.
    EXPECT_EQ(value, -1.0f);
    RunFor(0.35f);
    // 75 frames make 1.25 s, which is 0.25 s past the delay and half of the tween. One frame moves
    // the value by 0.033, so the tolerance would notice a slip of a whole frame.
    EXPECT_NEAR(value, 0.5f, 0.02f);
}

TEST_F(TweensTest, CallbacksMayKillThemselvesAndChainNewTweens) {
    float value = 0.0f;
    int chained = 0;
    int selfUpdates = 0;
    std::vector<std::string> notes;
    TweenHandle self;
    // The capture lives on the heap: running on after the kill must not find it freed.
    self = tweens.TweenFloat(0.0f, 1.0f, 1.0f, [](float) {})
               .OnUpdate([&, note = std::string(64, 'k')] {
                   ++selfUpdates;
                   self.Kill();
                   // Reads the capture after the kill. At 64 characters the string is too long for
                   // the usual inline buffer, so a callback destroyed by Kill would leave freed
                   // memory here.
                   notes.push_back(note);
               });
    // Each completion starts the next: the chain runs one tween per frame, never a burst.
    std::function<void()> next = [&] {
        if (++chained < 5) {
            // A tween of zero length still delivers its end value and completes. The function
            // refers to itself by name, which is why it is held in a std::function that outlives
            // the chain.
            tweens.TweenFloat(0.0f, 1.0f, 0.0f, [&](float v) { value = v; }).OnComplete(next);
        }
    };
    tweens.DelayedCall(0.0f, next);
    e.Frame(kFrame);
    // The tween started by the first completion must wait for a later frame; if it ran in the same
    // one, the count would already be higher.
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(selfUpdates, 1);
    RunFor(0.2f);
    EXPECT_EQ(chained, 5);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(notes, std::vector<std::string>{std::string(64, 'k')});
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, KillByTargetEndsOnlyThatTargetsTweens) {
    auto* a = e.CreateObject("A")->AddComponent<FadingGroup>();
    auto* b = e.CreateObject("B")->AddComponent<FadingGroup>();
    tweens.TweenAlpha(a, 0.0f, 1.0f);
    tweens.TweenAlpha(a, 0.5f, 1.0f);
    TweenHandle hb = tweens.TweenAlpha(b, 0.0f, 1.0f);
    // Returns how many tweens it ended. Both finish at once, first at 0 and then at 0.5, so the
    // later one decides the final alpha.
    EXPECT_EQ(tweens.Kill(a, true), 2);
    EXPECT_EQ(a->alpha, 0.5f) << "completed in order of making";
    EXPECT_TRUE(hb.IsActive());
}

}  // namespace
