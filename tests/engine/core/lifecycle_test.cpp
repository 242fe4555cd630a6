/*
 * Drives small engines frame by frame and checks when components are created, started, updated and
 * destroyed. Recorder components write their steps to a journal that the tests compare with an
 * expected order or count. Creation steps run as soon as an object is active, unless a build is
 * open; Start and updates wait for a frame, and destruction waits for the end of one. The last
 * tests add systems and message handlers while the engine is in the middle of using them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Updates the first time before the partner's Start would have run if order were wrong.
class StartProbe : public Component {
public:
    ONETHUMB_COMPONENT(StartProbe)
    void Start() override { startedAtFrame = GetTime().frameCount; }
    // Looks at the first update only: startedAtFrame still holds -1 unless Start has run, so the
    // flag records the order even when both fall in the same frame.
    void Update() override {
        if (firstUpdateFrame < 0) {
            firstUpdateFrame = GetTime().frameCount;
            startedBeforeUpdate = startedAtFrame >= 0;
        }
    }
    int64_t startedAtFrame = -1;
    int64_t firstUpdateFrame = -1;
    bool startedBeforeUpdate = false;
};

}  // namespace

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Engine e;
    auto* probe = e.CreateObject("probe")->AddComponent<StartProbe>();
    RunFrames(e, 3);
    EXPECT_TRUE(probe->startedBeforeUpdate);
    EXPECT_EQ(probe->startedAtFrame, 1);
    EXPECT_EQ(probe->firstUpdateFrame, 1);
}

// Built with priorities 100, 0, -1000, 0. Each step is finished for the whole scene before the
// next begins, so locator awakes first but is not enabled until late has awoken; the two at 0 keep
// build order.
TEST(Lifecycle, SceneCreationStepsFollowExecutionPriorityThenBuildOrder) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    e.Scenes().Register("S", [&journal](Engine& en, Scene&) {
        en.CreateObject("a")->AddComponent<Recorder>(journal, "late", 100);
        en.CreateObject("b")->AddComponent<Recorder>(journal, "plain1", 0);
        en.CreateObject("c")->AddComponent<Recorder>(journal, "locator", -1000);
        en.CreateObject("d")->AddComponent<Recorder>(journal, "plain2", 0);
    });
    e.Scenes().LoadScene("S");
    e.Frame(kFrame);
    const std::vector<std::string> expected = {
        "locator:Awake",    "plain1:Awake",    "plain2:Awake",    "late:Awake",
        "locator:OnEnable", "plain1:OnEnable", "plain2:OnEnable", "late:OnEnable",
        "locator:Start",    "plain1:Start",    "plain2:Start",    "late:Start",
    };
    std::vector<std::string> got;
    for (const auto& j : journal) {
        if (j.find("Update") == std::string::npos) {
            got.push_back(j);
        }
    }
    EXPECT_EQ(got, expected);
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationAndGetsNoUpdates) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    GameObject* parent = e.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = e.CreateObject("child", &parent->GetTransform());
    auto* rec = child->AddComponent<Recorder>(journal, "r");
    RunFrames(e, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rec->updates, 0);
    parent->SetActive(true);
    // No frame has run since SetActive, so both steps happened inside the call. Start waits for
    // the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    RunFrames(e, 2);
    EXPECT_EQ(rec->updates, 2);
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "r:OnDisable");
    RunFrames(e, 2);
    EXPECT_EQ(rec->updates, 2);
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObjectAlive) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    auto* rec = e.CreateObject("o")->AddComponent<Recorder>(journal, "r");
    e.Frame(kFrame);
    rec->SetEnabled(false);
    RunFrames(e, 3);
    EXPECT_EQ(rec->updates, 1);
    EXPECT_EQ(CountOf(journal, "r:OnDisable"), 1);
    rec->SetEnabled(true);
    e.Frame(kFrame);
    EXPECT_EQ(rec->updates, 2);
    EXPECT_EQ(CountOf(journal, "r:OnEnable"), 2);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    GameObject* victim = e.CreateObject("victim");
    auto* rec = victim->AddComponent<Recorder>(journal, "v");
    Ref<GameObject> ref = victim;
    Ref<Recorder> compRef = rec;

    // A component that destroys the victim in its update; the victim's late update still runs.
    class Killer : public Component {
    public:
        explicit Killer(GameObject* t) : target(t) {}
        void Update() override {
            if (target != nullptr) {
                // Destroy only marks the object here: ref still resolves right after it. Clearing
                // target keeps later updates from passing a freed pointer.
                GetEngine().Destroy(target);
                sawTargetAfterDestroy = ref.Get() != nullptr;
                target = nullptr;
            }
        }
        GameObject* target;
        Ref<GameObject> ref;
        bool sawTargetAfterDestroy = false;
    };
    e.Frame(kFrame);
    auto* killer = e.CreateObject("killer")->AddComponent<Killer>(victim);
    killer->ref = victim;
    e.Frame(kFrame);  // killer starts and destroys in this frame
    EXPECT_TRUE(killer->sawTargetAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(CountOf(journal, "v:OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "v:OnDisable"), 1);
}

TEST(Lifecycle, DestroyWithDelayWaitsForScaledTime) {
    Engine e;
    Ref<GameObject> ref = e.CreateObject("o");
    e.Destroy(ref.Get(), 0.5f);
    // The 30th frame of running time reaches the 0.5 delay. After 29 the object is still there, 30
    // frames at time scale 0 add nothing to the wait, and the next frame at normal scale ends it.
    RunFrames(e, 29);
    EXPECT_TRUE(ref);
    e.GetTime().timeScale = 0.0f;
    RunFrames(e, 30);
    EXPECT_TRUE(ref);
    e.GetTime().timeScale = 1.0f;
    RunFrames(e, 1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildren) {
    Engine e;
    GameObject* parent = e.CreateObject("p");
    Ref<GameObject> child = e.CreateObject("c", &parent->GetTransform());
    // The child is not destroyed directly; it stays reachable until the frame ends, then leaves
    // together with its parent.
    e.Destroy(parent);
    EXPECT_TRUE(child);
    e.Frame(kFrame);
    EXPECT_FALSE(child);
    EXPECT_EQ(e.ActiveScene().ObjectCount(), 0);
}

TEST(Lifecycle, InstantiateRunsCreationStepsAtOnceInPriorityOrder) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    e.Templates().Register("thing", [&journal](GameObject& root) {
        root.AddComponent<Recorder>(journal, "body", 0);
        GameObject* child = root.GetEngine().CreateObject("child", &root.GetTransform());
        child->AddComponent<Recorder>(journal, "first", -5);
    });
    GameObject* made = e.Instantiate("thing", Vec3(1, 2, 3), Euler(0, 90, 0));
    ASSERT_NE(made, nullptr);
    // The priority order covers the whole template tree: first at -5 awakes before body at 0,
    // although it sits on the child and was added later. Everything ran inside Instantiate,
    // without a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:Awake", "body:Awake", "first:OnEnable",
                                                 "body:OnEnable"}));
    EXPECT_NEAR(made->GetTransform().Position().y, 2.0f, 1e-5f);
    // A 90 degree turn about y carries the forward +z axis onto +x.
    EXPECT_NEAR(made->GetTransform().Forward().x, 1.0f, 1e-5f);
}

TEST(Lifecycle, UnknownTemplateIsLoggedAndGivesNone) {
    Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    EXPECT_EQ(e.Instantiate("nope"), nullptr);
    EXPECT_EQ(e.GetLog().CountCaptured("Unknown template 'nope'"), 1);
}

TEST(Lifecycle, RefGoesAbsentAndSlotReuseDoesNotRevive) {
    Engine e;
    Ref<GameObject> a = e.CreateObject("a");
    e.Destroy(a.Get());
    e.Frame(kFrame);
    GameObject* b = e.CreateObject("b");  // likely reuses a's slot
    // A Ref that matched on the slot alone would now resolve a to b.
    EXPECT_FALSE(a);
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST(Lifecycle, ObjectActivatedDuringABuildIsCreatedWhenTheBuildEnds) {
    std::vector<std::string> journal;
    Engine e;
    GameObject* sleeper = e.CreateObject("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(journal, "s");
    // While the build is open, activation runs no creation steps; they are held until EndBuild.
    e.BeginBuild();
    sleeper->SetActive(true);
    EXPECT_TRUE(journal.empty());
    e.EndBuild();
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    e.Frame(kFrame);
    EXPECT_EQ(CountOf(journal, "s:Start"), 1);
}

namespace {

class LateSystem : public EngineSystem {
public:
    explicit LateSystem(Engine&) {}
    int Order() const override { return -50; }
    void Advance(float) override { ++advances; }
    int advances = 0;
};

// Asks for a system that does not exist yet from inside a phase.
class EagerSystem : public EngineSystem {
public:
    explicit EagerSystem(Engine& e) : engine(e) {}
    // The first call creates the system and later ones find it, so the engine's set of systems
    // changes while a phase is being run.
    void PhysicsStep(float) override { engine.GetSystem<LateSystem>(); }
    Engine& engine;
};

}  // namespace

TEST(Lifecycle, SystemCreatedDuringAPhaseJoinsSafely) {
    Engine e;
    e.GetSystem<EagerSystem>();
    RunFrames(e, 3);
    auto* late = e.FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    // The bound of 2 in three frames leaves room for one without an advance, such as the frame
    // that creates the system.
    EXPECT_GE(late->advances, 2);
}

TEST(Lifecycle, AMessageHandlerMayAnswerMoreMessagesWhileItRuns) {
    Engine e;
    GameObject* body = e.CreateObject("body");
    auto* listener = body->AddComponent<Component>();
    int grows = 0;
    int echoes = 0;
    // The handler's captured state must survive the answers it adds (under the sanitizers a
    // moved-from handler would be caught running).
    const std::string tag = "a long enough text to live on the heap, not in the string";
    listener->AnswerMessage("Grow", [listener, &grows, &echoes, tag] {
        // Forty additions are enough to make typical growing storage reallocate while this handler
        // is still running. tag is read afterwards, so the captures must still be intact.
        for (int i = 0; i < 40; ++i) {
            listener->AnswerMessage("Echo", [&echoes] { ++echoes; });
        }
        grows += tag.size() > 10 ? 1 : 0;
    });
    EXPECT_EQ(body->SendMessage("Grow"), 1);
    EXPECT_EQ(grows, 1);
    // Returns 1 although forty handlers run, so the result does not count handlers.
    EXPECT_EQ(body->SendMessage("Echo"), 1);
    EXPECT_EQ(echoes, 40);
}
