/*
 * Checks coroutine routines, delayed calls and the frame clock by running whole engine frames and
 * counting what happened in them. The components supply the coroutine bodies, StartRoutine runs
 * the first segment at once, and later segments resume inside frames or physics steps. RunFrames
 * without a length advances a sixtieth of a second per frame, which the expected counts rely on.
 * Routines report through pointers to test locals or through a public member.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Bodies for the tests to start. They keep the pointers they are given across waits, so the
// targets must live as long as the routine can still be resumed.
class Runner : public Component {
public:
    ONETHUMB_COMPONENT(Runner)
    Routine Ticker(int* counter) {
        for (;;) {
            // Counts before waiting, so the start itself counts: n frames give n + 1.
            ++*counter;
            co_await NextFrame();
        }
    }
    Routine Timed(std::vector<double>* stamps, float wait, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds(wait);
            // Notes the clock at the resume, which is the time of the frame that found the wait
            // over.
            stamps->push_back(GetTime().time);
        }
    }
    Routine Physics(int* counter) {
        for (;;) {
            // Waits before counting, unlike Ticker, so the start adds nothing and the counter
            // equals the physics steps run.
            co_await NextPhysicsStep();
            ++*counter;
        }
    }
    // Records where its frame holds a local, then waits two frames. The local is large, so
    // no object or component freed in the same test shares the frame's size.
    Routine Marks(const void** where) {
        std::array<char, 1500> marker{};
        *where = marker.data();
        co_await NextFrame();
        // Using the array after a wait forces it into the coroutine frame rather than the stack,
        // so its address identifies the frame's block. It also makes the first element 1, so the
        // last line keeps the noted address.
        ++marker[0];
        co_await NextFrame();
        *where = marker[0] > 0 ? *where : nullptr;
    }
    Routine StopsItself(int* counter) {
        ++*counter;
        co_await NextFrame();
        ++*counter;
        // Works only when the routine was started under this same name.
        StopRoutine("self");
        co_await NextFrame();
        ++*counter;  // never reached
    }
};

}  // namespace

TEST(Routines, FirstSegmentRunsAtOnce) {
    Engine e;
    auto* r = e.CreateObject("o")->AddComponent<Runner>();
    int counter = 0;
    r->StartRoutine(r->Ticker(&counter));
    EXPECT_EQ(counter, 1);
    RunFrames(e, 3);
    // One from the start plus one for each of three frames.
    EXPECT_EQ(counter, 4);
}

TEST(Routines, TimedWaitsCountScaledTimeAndStandWhilePaused) {
    Engine e;
    auto* r = e.CreateObject("o")->AddComponent<Runner>();
    std::vector<double> stamps;
    r->StartRoutine(r->Timed(&stamps, 0.7f, 1));
    // 41 frames make 0.683 s, just short of the wait.
    RunFrames(e, 41);
    EXPECT_TRUE(stamps.empty());
    // At scale zero the scaled clock stands, so a hundred more frames bring the wait no nearer to
    // its end.
    e.GetTime().timeScale = 0.0f;
    RunFrames(e, 100);
    EXPECT_TRUE(stamps.empty());
    e.GetTime().timeScale = 1.0f;
    RunFrames(e, 1);  // the 42nd frame of play reaches 0.7 s
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_NEAR(stamps[0], 0.7, 1e-4);
}

namespace {

// Starts, in the frame update of frame `startFrame` (0: at once, outside any frame), a routine
// that waits `wait` seconds three times and notes the frame of each resume.
class WaitsFromAnUpdate : public Component {
public:
    ONETHUMB_COMPONENT(WaitsFromAnUpdate)
    WaitsFromAnUpdate(int64_t startFrame, float wait) : startFrame_(startFrame), wait_(wait) {}
    void Awake() override {
        // The component is added before the first frame, so this wait begins at time zero.
        if (startFrame_ == 0) {
            StartRoutine(Waits());
        }
    }
    void Update() override {
        // Equality lets the routine start just once. Frame counts begin at 1 in the first frame,
        // so a start frame of 0 does not match here as well.
        if (GetTime().frameCount == startFrame_) {
            StartRoutine(Waits());
        }
    }
    std::vector<int64_t> resumedIn;

private:
    Routine Waits() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds(wait_);
            // The next wait begins in this very resume, so the frames noted are evenly spaced and
            // a late resume would shift the ones after it too.
            resumedIn.push_back(GetTime().frameCount);
        }
    }
    int64_t startFrame_;
    float wait_;
};

// Half a second is two quarter-second frames, so the resumes come 2, 4 and 6 frames after the
// start. A start in frame 2 gives 4, 6 and 8, and 8 is the number of frames the test runs.
struct OnTheFrameCase {
    int64_t startFrame;
    std::vector<int64_t> resumedIn;
};

class TimedWaitEndingOnAFrame : public ::testing::TestWithParam<OnTheFrameCase> {};

}  // namespace

// Quarter-second frames add up exactly, so a half-second wait ends exactly on a frame's time:
// the routine resumes in that frame, the second after the wait began, never a frame late.
TEST_P(TimedWaitEndingOnAFrame, ResumesInThatFrame) {
    Engine e;
    auto* w = e.CreateObject("o")->AddComponent<WaitsFromAnUpdate>(GetParam().startFrame, 0.5f);
    RunFrames(e, 8, 0.25f);
    EXPECT_EQ(w->resumedIn, GetParam().resumedIn);
}

INSTANTIATE_TEST_SUITE_P(Starts, TimedWaitEndingOnAFrame,
                         ::testing::Values(OnTheFrameCase{0, {2, 4, 6}},
                                           OnTheFrameCase{1, {3, 5, 7}},
                                           OnTheFrameCase{2, {4, 6, 8}}),
                         [](const ::testing::TestParamInfo<OnTheFrameCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite.
                             return info.param.startFrame == 0
                                        ? std::string("OutsideAFrame")
                                        : "InFrame" + std::to_string(info.param.startFrame);
                         });

TEST(Routines, PauseFreezesClockAndPhysicsButNextFrameRoutinesGoOn) {
    Engine e;
    auto* r = e.CreateObject("o")->AddComponent<Runner>();
    int frames = 0;
    int steps = 0;
    r->StartRoutine(r->Ticker(&frames));
    r->StartRoutine(r->Physics(&steps));
    RunFrames(e, 60);
    EXPECT_EQ(steps, 50);  // 1 s of 0.02 s steps
    e.GetTime().timeScale = 0.0f;
    const double t = e.GetTime().time;
    const int framesBefore = frames;
    RunFrames(e, 30);
    EXPECT_EQ(steps, 50);
    // Exact equality is right here: a paused frame adds a delta of zero, so no rounding can creep
    // in.
    EXPECT_EQ(e.GetTime().time, t);
    EXPECT_EQ(e.GetTime().deltaTime, 0.0f);
    // NextFrame waits for a frame and not for time, so the pause does not hold it back.
    EXPECT_EQ(frames, framesBefore + 30);
}

TEST(Routines, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    Engine e;
    GameObject* o = e.CreateObject("o");
    auto* r = o->AddComponent<Runner>();
    int counter = 0;
    r->StartRoutine(r->Ticker(&counter));
    r->SetEnabled(false);
    RunFrames(e, 2);
    // One from the start and two from frames run while the component was disabled.
    EXPECT_EQ(counter, 3);
    o->SetActive(false);
    RunFrames(e, 2);
    o->SetActive(true);
    RunFrames(e, 2);
    EXPECT_EQ(counter, 3);
    // Deactivation ended the routine rather than suspending it, so switching the object back on
    // finds nothing to resume.
    EXPECT_EQ(e.Routines().AliveCount(), 0);
}

TEST(Routines, StopByNameAndFromInside) {
    Engine e;
    auto* r = e.CreateObject("o")->AddComponent<Runner>();
    int a = 0;
    int b = 0;
    int self = 0;
    r->StartRoutine("A", r->Ticker(&a));
    r->StartRoutine("B", r->Ticker(&b));
    r->StartRoutine("self", r->StopsItself(&self));
    EXPECT_TRUE(r->IsRoutineRunning("A"));
    // Stopped before a frame has run, so A keeps only the count of its first segment. B goes on to
    // 1 + 3 = 4, and the third routine stops itself in its first resume, at 2.
    r->StopRoutine("A");
    EXPECT_FALSE(r->IsRoutineRunning("A"));
    RunFrames(e, 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(self, 2);
    EXPECT_FALSE(r->IsRoutineRunning("self"));
}

TEST(Routines, DestroyingTheComponentStopsItsRoutines) {
    Engine e;
    GameObject* o = e.CreateObject("o");
    auto* r = o->AddComponent<Runner>();
    int counter = 0;
    r->StartRoutine(r->Ticker(&counter));
    // The object goes during the next frame and not in this call, which leaves the routine one
    // more resume.
    e.Destroy(o);
    RunFrames(e, 3);
    EXPECT_EQ(counter, 2);  // resumed in the frame of the destroy, then gone
    EXPECT_EQ(e.Routines().AliveCount(), 0);
}

enum class RoutineEnd { RunsOut, StoppedByName, OwnerDestroyed };

class RoutineFrames : public ::testing::TestWithParam<RoutineEnd> {};

// However a routine ends, its frame goes back to the block pool and is the next routine's of
// its size: starting routines in steady play does not reach the heap.
TEST_P(RoutineFrames, AnEndedRoutinesFrameServesTheNextOne) {
    // Without kept blocks, a matching address would be chance, so there is nothing to check.
    if (!BlockPool::kKeepsBlocks) {
        GTEST_SKIP() << "frames go straight back to the heap in this build";
    }
    Engine e;
    GameObject* first = e.CreateObject("first");
    auto* owner = first->AddComponent<Runner>();
    // Sits on an object of its own, so that it can still start a routine after the first owner is
    // destroyed.
    auto* other = e.CreateObject("other")->AddComponent<Runner>();
    const void* before = nullptr;
    owner->StartRoutine("marks", owner->Marks(&before));
    // Marks notes its address in its first segment, which has already run inside StartRoutine.
    ASSERT_NE(before, nullptr);
    switch (GetParam()) {
        case RoutineEnd::RunsOut:
            // The routine waits twice, so it ends in the second frame; the third is to spare.
            RunFrames(e, 3);
            break;
        case RoutineEnd::StoppedByName:
            // Ends the routine while it is suspended at its first wait.
            owner->StopRoutine("marks");
            break;
        case RoutineEnd::OwnerDestroyed:
            e.Destroy(first);
            // Destroy needs a frame to take effect.
            RunFrames(e, 1);
            break;
    }
    ASSERT_EQ(e.Routines().AliveCount(), 0);
    // Heap requests of about the frame's size: a frame handed back to the heap would be theirs.
    std::vector<std::unique_ptr<char[]>> decoys;
    // The frame holds the 1500-byte array and a little more, so the sizes start there and climb by
    // 8 up to 1700. The 26 blocks are kept until the end, so an address the heap gives them cannot
    // come back for the second routine.
    for (size_t bytes = 1500; bytes <= 1700; bytes += 8) {
        decoys.push_back(std::make_unique<char[]>(bytes));
    }
    const void* after = nullptr;
    other->StartRoutine(other->Marks(&after));
    // The array sits at the same place in both frames, so equal addresses mean the same block.
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Ends, RoutineFrames,
                         ::testing::Values(RoutineEnd::RunsOut, RoutineEnd::StoppedByName,
                                           RoutineEnd::OwnerDestroyed),
                         [](const ::testing::TestParamInfo<RoutineEnd>& info) {
                             switch (info.param) {
                                 case RoutineEnd::RunsOut:
                                     return "RunsOut";
                                 case RoutineEnd::StoppedByName:
                                     return "StoppedByName";
                                 case RoutineEnd::OwnerDestroyed:
                                     return "OwnerDestroyed";
                             }
                             return "Unknown";
                         });

TEST(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    GameObject* o = e.CreateObject("sleeper");
    auto* r = o->AddComponent<Runner>();
    o->SetActive(false);
    int counter = 0;
    // Calling Ticker only creates the coroutine. Its body first runs inside StartRoutine, so a
    // refusal leaves the counter at 0.
    EXPECT_FALSE(r->StartRoutine("T", r->Ticker(&counter)));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(e.GetLog().Contains("sleeper is inactive"));
}

TEST(DelayedCalls, FireOnceAtTheirTimeAndCancelByName) {
    Engine e;
    auto* r = e.CreateObject("o")->AddComponent<Runner>();
    int fired = 0;
    int cancelled = 0;
    r->Invoke("cool", 0.5f, [&fired] { ++fired; });
    r->Invoke("other", 0.5f, [&cancelled] { ++cancelled; });
    EXPECT_TRUE(r->IsInvoking("cool"));
    r->CancelInvoke("other");
    // Half a second is 30 frames: after 29 the clock shows 0.483 s, and the next one fires the
    // call.
    RunFrames(e, 29);
    EXPECT_EQ(fired, 0);
    RunFrames(e, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(r->IsInvoking("cool"));
    // Another second passes to show that the call does not repeat.
    RunFrames(e, 60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(DelayedCalls, DieWithTheirComponent) {
    Engine e;
    GameObject* o = e.CreateObject("o");
    auto* r = o->AddComponent<Runner>();
    int fired = 0;
    r->Invoke("x", 0.1f, [&fired] { ++fired; });
    e.Destroy(o);
    // The call was due after about 6 frames, so 30 would show it if it had outlived its component.
    RunFrames(e, 30);
    EXPECT_EQ(fired, 0);
}

TEST(FrameTime, ScaledTimeAndFrameCount) {
    Engine e;
    e.GetTime().timeScale = 0.5f;
    RunFrames(e, 60);
    // 60 frames of 1/60 s at half scale make 0.5 s, while the unscaled clock below gets the full
    // second.
    EXPECT_NEAR(e.GetTime().time, 0.5, 1e-6);
    EXPECT_NEAR(e.GetTime().unscaledTime, 1.0, 1e-6);
    EXPECT_EQ(e.GetTime().frameCount, 60);
    e.Frame(5.0f);  // a long stall counts as at most a third of a second
    // The cap applies to the unscaled clock too: it reads about 1.333 and not 6.
    EXPECT_NEAR(e.GetTime().unscaledTime, 1.0 + 1.0 / 3.0, 1e-5);
}
