/*
 * Plays small state machines on an engine stepped frame by frame and checks which clip shows, how
 * far it has run and which events it sent. A test describes states and transitions in a builder,
 * passes it to Make with the event names to record, steps with RunFor or e.Frame, then reads the
 * animator and the sink. Parameter writes show in the state only after a frame has run, so a step
 * lies between write and check. Make points sink at the newest recorder, so a test with two
 * animators saves the first before building the second.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "tests/engine/anim/anim_fixture.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::AnimatorControllerBuilder;

// The enemies' cycle: idle until "Attack", the attack clip once, back by exit time.
AnimatorControllerBuilder EnemyController() {
    AnimatorControllerBuilder b("Enemy");
    b.Bool("IsRunning").Trigger("Attack");
    b.State("Idle", "Idle", 1.0f).Loop();
    // Half of a 0.8 s clip puts the event 0.4 s into the attack. The state does not loop, so it is
    // left once, when its time reaches 1.0.
    b.State("Attack", "Attack", 0.8f).Event(0.5f, "AnimationAttackOrder");
    b.Transition("Idle", "Attack").OnTrigger("Attack");
    b.Transition("Attack", "Idle").ExitTime(1.0f);
    return b;
}

// The expected times have to agree with the 1.2 s clip and its event at half way: first is 0.6 /
// attackSpeed and period is 1.2 / attackSpeed, so speed 2 gives 0.3 and 0.6.
struct CadenceCase {
    float attackSpeed;
    double first;   // seconds to the first event
    double period;  // seconds between events
};

class EventCadence : public AnimatorTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(EventCadence, SpeedParameterScalesTheLoopOfEvents) {
    const CadenceCase c = GetParam();
    AnimatorControllerBuilder b("Hero");
    b.Float("AttackSpeed", 1.0f);
    b.State("Shoot", "Shoot", 1.2f)
        .Loop()
        .SpeedParameter("AttackSpeed")
        .Event(0.5f, "ParentAttack");
    Animator* a = Make(b, {"ParentAttack"});
    a->SetFloat(Animator::StringToHash("AttackSpeed"), c.attackSpeed);

    const double seconds = 2.9;
    RunFor(static_cast<float>(seconds));

    const auto& t = sink->times;
    // The first event, plus the whole periods that fit after it: speed 2 gives floor((2.9 - 0.3) /
    // 0.6) + 1 = 4 + 1 = 5. At speed 0.5 the result is 1, and the loop below has no interval to
    // check.
    const size_t expected = static_cast<size_t>(std::floor((seconds - c.first) / c.period)) + 1;
    ASSERT_EQ(t.size(), expected);
    EXPECT_NEAR(t[0], c.first, kFrame);
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_NEAR(t[i] - t[i - 1], c.period, kFrame) << "event " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AttackSpeeds, EventCadence,
                         ::testing::Values(CadenceCase{1.0f, 0.6, 1.2}, CadenceCase{2.0f, 0.3, 0.6},
                                           CadenceCase{1.1f, 0.6 / 1.1, 1.2 / 1.1},
                                           CadenceCase{0.5f, 1.2, 2.4}));

TEST_F(AnimatorTest, TriggerShowsOnlyAfterTheNextUpdateAndIsConsumed) {
    Animator* a = Make(EnemyController(), {"AnimationAttackOrder"});
    const uint32_t attack = Animator::StringToHash("Attack");
    RunFor(0.5f);

    a->SetTrigger(attack);
    auto before = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].clipName, "Idle");
    EXPECT_FLOAT_EQ(before[0].length, 1.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(a->GetBool(attack));

    e.Frame(kFrame);
    auto after = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].clipName, "Attack");
    EXPECT_FLOAT_EQ(after[0].length, 0.8f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(a->GetBool(attack));

    RunFor(0.7f);
    EXPECT_EQ(Clip(*a), "Attack");
    EXPECT_EQ(sink->Count("AnimationAttackOrder"), 1);
    RunFor(0.15f);
    EXPECT_EQ(Clip(*a), "Idle") << "the exit time brings the attack back to idle";
    RunFor(2.0f);
    EXPECT_EQ(sink->Count("AnimationAttackOrder"), 1);
}

TEST_F(AnimatorTest, TriggerSetInAFrameUpdateIsTakenInThatFrame) {
    Animator* a = Make(EnemyController());
    // Writes the trigger from inside a component's Update. The clip can change in that same frame
    // only if animators advance after component updates, which is the order this test holds in
    // place.
    struct Attacker : engine::Component {
        engine::Ref<Animator> target;
        bool fire = false;
        void Update() override {
            if (fire && target) {
                target->SetTrigger("Attack");
                fire = false;
            }
        }
    };
    auto* attacker = e.CreateObject("Routine")->AddComponent<Attacker>();
    attacker->target = a;
    RunFor(0.1f);
    attacker->fire = true;
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Attack");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    Animator* a = Make(EnemyController());
    a->SetTrigger("Attack");
    RunFor(0.2f);
    ASSERT_EQ(Clip(*a), "Attack");

    // No transition out of Attack tests the trigger: it stays set and starts the next attack
    // as soon as the first one is back in idle.
    a->SetTrigger("Attack");
    RunFor(0.3f);
    EXPECT_TRUE(a->GetBool("Attack"));
    // Now 1.1 s after the first attack began. It ended at 0.8 s and the waiting trigger started
    // another, which is about 0.3 s in, or 0.375 of its clip. One attack still running would read
    // about 1.375.
    RunFor(0.6f);
    EXPECT_EQ(Clip(*a), "Attack");
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "a second attack";
    EXPECT_FALSE(a->GetBool("Attack"));

    a->SetTrigger("Attack");
    a->ResetTrigger("Attack");
    RunFor(1.5f);
    EXPECT_EQ(Clip(*a), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionWinsAndDoesNotRestartItsTarget) {
    AnimatorControllerBuilder b("Hero");
    b.Bool("isRunning").Trigger("Die").Trigger("Hit");
    b.State("Idle", "Idle", 1.0f).Loop();
    b.State("Run", "Run", 0.7f).Loop();
    b.State("Dead", "Die", 1.5f);
    b.State("Flinch", "Hit", 0.4f);
    b.Transition("Idle", "Run").WhenTrue("isRunning");
    b.Transition("Run", "Idle").WhenFalse("isRunning");
    b.Transition("*", "Dead").OnTrigger("Die");
    b.Transition("*", "Flinch").OnTrigger("Hit").CanTransitionToSelf();
    Animator* a = Make(b);

    a->SetBool("isRunning", true);
    e.Frame(kFrame);
    ASSERT_EQ(Clip(*a), "Run");

    // Both ways out of Run are open in one update: the bool allows Idle and the trigger allows
    // Dead. The clip afterwards tells which was tried first.
    a->SetBool("isRunning", false);
    a->SetTrigger("Die");
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Die") << "any-state transitions come before the state's own";

    RunFor(0.5f);
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->SetTrigger("Die");
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Die");
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "no re-entry into itself";
    // Dead could not use this trigger, so it is still set. Left so, it would pull the animator
    // from Flinch back to Dead, because the any-state transition applies there too.
    a->ResetTrigger("Die");

    a->SetTrigger("Hit");
    RunFor(0.2f);
    ASSERT_EQ(Clip(*a), "Hit");
    a->SetTrigger("Hit");
    e.Frame(kFrame);
    // A state entered in a frame is also advanced by that frame, so a restart reads one step of
    // the 0.4 s clip and not zero. Running on would read about 0.5 or more.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, kFrame / 0.4f, 1e-4)
        << "a transition allowed to its own state restarts it";
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    AnimatorControllerBuilder b("Mover");
    b.Float("speed", 0.0f);
    b.State("Still", "Still", 1.0f).Loop();
    b.State("Moving", "Move", 1.0f).Loop();
    b.Transition("Still", "Moving").WhenGreater("speed", 0.5f);
    b.Transition("Moving", "Still").WhenLess("speed", 0.1f);
    Animator* a = Make(b);

    // The exact threshold is not enough in either direction: 0.5 does not start the move and 0.1
    // does not end it. Values in between keep whichever state is current.
    a->SetFloat("speed", 0.5f);
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Still");
    a->SetFloat("speed", 0.51f);
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Move");
    a->SetFloat("speed", 0.1f);
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Move");
    a->SetFloat("speed", 0.05f);
    e.Frame(kFrame);
    EXPECT_EQ(Clip(*a), "Still");
}

// The walk has already run 1.2 loops, more than 0.5, when stop is set. Exit time in a looping
// state is a point inside the loop, so the transition has to wait until 1.5.
TEST_F(AnimatorTest, LoopingExitTimeWaitsForThePointInTheLoop) {
    AnimatorControllerBuilder b("Walker");
    b.Bool("stop");
    b.State("Walk", "Walk", 1.0f).Loop();
    b.State("Stand", "Stand", 1.0f).Loop();
    b.Transition("Walk", "Stand").WhenTrue("stop").ExitTime(0.5f);
    Animator* a = Make(b);

    RunFor(1.2f);  // second loop, 0.2 in
    a->SetBool("stop", true);
    RunFor(0.25f);
    EXPECT_EQ(Clip(*a), "Walk");
    RunFor(0.1f);
    EXPECT_EQ(Clip(*a), "Stand");
}

TEST_F(AnimatorTest, LoopingExitTimePassedInAWrappingStepStillCounts) {
    AnimatorControllerBuilder b("Flapper");
    b.Bool("stop", true);
    b.State("Flap", "Flap", 0.1f).Loop();
    b.State("Glide", "Glide", 1.0f).Loop();
    b.Transition("Flap", "Glide").WhenTrue("stop").ExitTime(0.95f);
    Animator* a = Make(b);
    // Steps of 0.3 of the loop: 0.9 -> 1.2 passes 0.95 without stopping on it.
    for (int i = 0; i < 3; ++i) {
        e.Frame(0.03f);
    }
    EXPECT_EQ(Clip(*a), "Flap");
    // The loop position after the wrap is 0.2 and then 0.5, both below 0.95. The exit is found
    // only if the stretch covered by the step is tested, not the place where it ended.
    e.Frame(0.03f);
    e.Frame(0.03f);
    EXPECT_EQ(Clip(*a), "Glide");
}

enum class Freeze { DisableAnimator, DestroyAnimator, DeactivateObject, PauseTime };

class FrozenAnimator : public AnimatorTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(FrozenAnimator, FiresNoMoreEvents) {
    AnimatorControllerBuilder b("Turret");
    // Events fall at 0.25, 0.75, 1.25 s and so on, so 0.3 s of running gives one. If the animator
    // kept going, the 2 s below would add four more.
    b.State("Fire", "Fire", 0.5f).Loop().Event(0.5f, "Shoot");
    Animator* a = Make(b, {"Shoot"});
    RunFor(0.3f);
    ASSERT_EQ(sink->Count("Shoot"), 1);
    const float frozenAt = a->GetCurrentAnimatorStateInfo(0).normalizedTime;

    switch (GetParam()) {
        case Freeze::DisableAnimator:
            a->SetEnabled(false);
            break;
        case Freeze::DestroyAnimator:
            e.Destroy(a);
            break;
        case Freeze::DeactivateObject:
            object->SetActive(false);
            break;
        case Freeze::PauseTime:
            e.GetTime().timeScale = 0.0f;
            break;
    }
    RunFor(2.0f);
    EXPECT_EQ(sink->Count("Shoot"), 1);
    if (GetParam() != Freeze::DestroyAnimator) {
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, frozenAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FrozenAnimator,
                         ::testing::Values(Freeze::DisableAnimator, Freeze::DestroyAnimator,
                                           Freeze::DeactivateObject, Freeze::PauseTime));

TEST_F(AnimatorTest, ReEnabledAnimatorResumesWhereItStopped) {
    AnimatorControllerBuilder b("Turret");
    b.State("Fire", "Fire", 1.0f).Loop().Event(0.5f, "Shoot");
    Animator* a = Make(b, {"Shoot"});
    RunFor(0.3f);
    a->SetEnabled(false);
    RunFor(5.0f);
    a->SetEnabled(true);
    // The clock ran on while the animator was off, so the reference is taken here. The clip
    // stopped at 0.3 s, which leaves 0.2 s to the event. Had the 5 s gap been played through, six
    // events would be counted.
    const double resumedAt = e.GetTime().time;
    RunFor(0.25f);
    ASSERT_EQ(sink->Count("Shoot"), 1);
    EXPECT_NEAR(sink->times[0] - resumedAt, 0.2, kFrame);
}

TEST_F(AnimatorTest, HandlerDestroyingTheAnimatorStopsTheRestOfTheUpdate) {
    AnimatorControllerBuilder b("Mage");
    // Both events lie on the same point, so one step finds both, in the order they were added.
    // After First destroys the animator, the walk must stop before Second.
    b.State("Cast", "Cast", 1.0f).Loop().Event(0.5f, "First").Event(0.5f, "Second");
    Animator* a = Make(b, {"First", "Second"});
    sink->onEvent = [&](const std::string& name) {
        if (name == "First") {
            e.Destroy(a);
        }
    };
    RunFor(1.0f);
    EXPECT_EQ(sink->Count("First"), 1);
    EXPECT_EQ(sink->Count("Second"), 0);
}

TEST_F(AnimatorTest, HandlersMayDisableOrAddOtherAnimatorsMidAdvance) {
    AnimatorControllerBuilder b("Pair");
    b.State("Loop", "Loop", 0.5f).Loop().Event(0.5f, "Tick");
    Animator* first = Make(b, {"Tick"}, "First");
    EventSink* firstSink = sink;
    Animator* second = Make(b, {"Tick"}, "Second");
    EventSink* secondSink = sink;
    std::vector<Animator*> added;
    firstSink->onEvent = [&](const std::string&) {
        // Both animators reach their event at 0.25 s in the same frame. The first one disables the
        // second before its turn, so the second sends nothing.
        second->SetEnabled(false);
        // A hundred additions during the walk would make a growing array of animators move its
        // storage, so the advance must not rely on pointers into one across a handler.
        for (int i = 0; i < 100; ++i) {
            added.push_back(e.CreateObject("Extra")->AddComponent<Animator>(first->Controller()));
        }
    };
    RunFor(0.3f);
    EXPECT_EQ(firstSink->Count("Tick"), 1);
    EXPECT_EQ(secondSink->Count("Tick"), 0);
    EXPECT_EQ(e.GetSystem<engine::AnimatorSystem>().Count(), 101);
}

TEST_F(AnimatorTest, UnansweredEventWarnsOncePerName) {
    AnimatorControllerBuilder b("Prop");
    b.State("Spin", "Spin", 0.2f).Loop().Event(0.5f, "Missing");
    Make(b, {}, "A");
    Make(b, {}, "B");
    RunFor(2.0f);
    int lines = 0;
    for (const auto& l : e.GetLog().Captured()) {
        lines += l.text.find("Animation event 'Missing'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, LongStepFiresEveryLoopItCrosses) {
    AnimatorControllerBuilder b("Fast");
    b.State("Flap", "Flap", 0.1f).Loop().Event(0.5f, "Flap");
    Make(b, {"Flap"});
    // One step of three loops passes 0.05, 0.15 and 0.25 s. Looking only at the end position would
    // lose events.
    e.Frame(0.3f);
    EXPECT_EQ(sink->Count("Flap"), 3);
}

TEST_F(AnimatorTest, OneShotClipFiresEachEventOnceIncludingItsEnds) {
    AnimatorControllerBuilder b("Chest");
    // Start sits at the very beginning and End at the very end, so both edges of the clip must
    // count as passed, once each. Running on to four clip lengths must not send them again.
    b.State("Open", "Open", 0.5f).Event(0.0f, "Start").Event(0.5f, "Mid").Event(1.0f, "End");
    Animator* a = Make(b, {"Start", "Mid", "End"});
    RunFor(2.0f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Start", "Mid", "End"}));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f, 0.05f)
        << "a one-shot state's time keeps counting past its end";
}

TEST_F(AnimatorTest, BadParameterUseWarnsOnceAndChangesNothing) {
    Animator* a = Make(EnemyController());
    a->SetBool("IsRuning", true);
    a->SetBool("IsRuning", true);
    a->SetFloat("IsRunning", 3.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Nothing"), 0.0f);
    EXPECT_FALSE(a->GetBool("IsRunning"));
    // One warning for the misspelled name written twice, one for the float written to a bool and
    // one for reading Nothing.
    EXPECT_EQ(e.GetLog().Captured().size(), 3u);
    EXPECT_TRUE(e.GetLog().Contains("parameter 'IsRunning' is a bool, not a float"));
}

TEST_F(AnimatorTest, DescribeShowsStateTimeAndParameters) {
    Animator* a = Make(EnemyController());
    a->SetBool("IsRunning", true);
    a->SetTrigger("Attack");
    RunFor(0.4f);
    nlohmann::json d;
    a->Describe(d);
    EXPECT_EQ(d["state"], "Attack");
    EXPECT_NEAR(d["normalizedTime"].get<double>(), 0.5, 0.01);
    EXPECT_EQ(d["parameters"]["IsRunning"], true);
    EXPECT_EQ(d["parameters"]["Attack"], false);
}

// A state whose transitions have all failed for a while must still leave at the first update
// after anything they test has changed, however the change came.
TEST_F(AnimatorTest, AStateLongSettledLeavesAtTheFirstChange) {
    struct Case {
        const char* what;
        void (*change)(Animator& a, EventSink& sink);
        int frames;  // updates until the change shows
        const char* clip;
    };
    const Case cases[] = {
        {"bool set", [](Animator& a, EventSink&) { a.SetBool("isRunning", true); }, 1, "Run"},
        {"trigger set", [](Animator& a, EventSink&) { a.SetTrigger("Attack"); }, 1, "Attack"},
        {"float raised", [](Animator& a, EventSink&) { a.SetFloat("speed", 1.5f); }, 1, "Run"},
        {"float raised by the last bit",
         [](Animator& a, EventSink&) { a.SetFloat("speed", std::nextafter(1.0f, 2.0f)); }, 1,
         "Run"},
        {"jumped to a state whose way out is open", [](Animator& a, EventSink&) { a.Play("Far"); },
         1, "Run"},
        {"bool set by a clip event",
         [](Animator& a, EventSink& sink) {
             // Sets nothing yet: the bool changes when the next Tick is sent. The capture refers
             // to the animator itself, so the handler stays valid after change returns.
             sink.onEvent = [&a](const std::string&) { a.SetBool("isRunning", true); };
         },
         // The event fires within one loop of the idle clip; the next update leaves.
         61, "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b("Walker");
        // speed rests exactly on the threshold of the WhenGreater below, so that way is closed
        // until the value rises by even one bit. go is already true, so Far can be left as soon as
        // it is entered.
        b.Bool("isRunning").Trigger("Attack").Float("speed", 1.0f).Bool("go", true);
        b.State("Idle", "Idle", 1.0f).Loop().Event(0.5f, "Tick");
        b.State("Run", "Run", 1.0f).Loop();
        b.State("Attack", "Attack", 0.5f);
        b.State("Far", "Far", 1.0f).Loop();
        b.Transition("Idle", "Run").WhenTrue("isRunning");
        b.Transition("Idle", "Attack").OnTrigger("Attack");
        b.Transition("Idle", "Run").WhenGreater("speed", 1.0f);
        b.Transition("Far", "Run").WhenTrue("go");
        Animator* a = Make(b, {"Tick"});
        RunFor(2.2f);
        ASSERT_EQ(Clip(*a), "Idle");
        // Values written again unchanged change nothing.
        a->SetBool("isRunning", false);
        a->SetFloat("speed", 1.0f);
        e.Frame(kFrame);
        ASSERT_EQ(Clip(*a), "Idle");

        c.change(*a, *sink);
        for (int i = 0; i < c.frames && Clip(*a) != c.clip; ++i) {
            e.Frame(kFrame);
        }
        EXPECT_EQ(Clip(*a), c.clip);
    }
}

}  // namespace
}  // namespace animtest
