// The frame keeps lists of the components each phase has work for, a queue of components
// waiting to start and each object's active-in-hierarchy state; these tests hold those caches
// to what a walk of the whole graph would say.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Works out the expected answer without the cache: climbs from the object's own transform to the
// root and gives false at the first object whose own flag is off. It returns only if the parent
// chain has no cycle.
bool WalkedActive(const GameObject& o) {
    for (const Transform* t = &o.GetTransform(); t != nullptr; t = t->Parent()) {
        if (!t->GetGameObject().ActiveSelf()) {
            return false;
        }
    }
    return true;
}

// Notes each frame step it receives as "name:U" / "name:L" / "name:F".
class StepNote : public Component {
public:
    StepNote(std::vector<std::string>& journal, std::string name, int order)
        : journal_(journal), name_(std::move(name)), order_(order) {}
    int ExecutionOrder() const override { return order_; }

protected:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }
    std::vector<std::string>& journal_;
    std::string name_;
    int order_;
};

class UpdateOnly : public StepNote {
public:
    using StepNote::StepNote;
    void Update() override { Note("U"); }
};

class LateOnly : public StepNote {
public:
    using StepNote::StepNote;
    void LateUpdate() override { Note("L"); }
};

class FixedAndLate : public StepNote {
public:
    using StepNote::StepNote;
    void FixedUpdate() override { Note("F"); }
    void LateUpdate() override { Note("L"); }
};

// Overrides nothing itself: its update comes from the base class.
class InheritedUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};

// Adds a partner to its object in the phase named, once.
class Spawner : public Component {
public:
    Spawner(std::vector<std::string>& journal, bool inLate) : journal_(journal), inLate_(inLate) {}
    void Update() override {
        if (!inLate_) {
            Spawn();
        }
    }
    void LateUpdate() override {
        if (inLate_) {
            Spawn();
        }
    }
    Recorder* spawned = nullptr;

private:
    // The null check makes this happen once, however many frames run. The "spawned" entry is
    // written after AddComponent returns, so its place in the journal shows which creation steps
    // ran inside the call: Awake and OnEnable come before it, Start after.
    void Spawn() {
        if (spawned == nullptr) {
            spawned = GetGameObject().AddComponent<Recorder>(journal_, "new");
            journal_.push_back("spawned");
        }
    }
    std::vector<std::string>& journal_;
    bool inLate_;
};

}  // namespace

TEST(ActiveInHierarchyCache, AgreesWithTheParentChainThroughRandomEdits) {
    Engine e;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i) {
        objects.push_back(e.CreateObject("o" + std::to_string(i)));
    }
    std::mt19937 rng(20);
    for (int step = 0; step < 2000; ++step) {
        GameObject* o = objects[rng() % objects.size()];
        switch (rng() % 3) {
            case 0:
                o->SetActive(!o->ActiveSelf());
                break;
            case 1: {
                // p may turn out to be o itself or one of its descendants. WalkedActive needs
                // SetParent to leave the chain free of cycles in those cases, or it would not
                // return.
                GameObject* p = objects[rng() % objects.size()];
                o->GetTransform().SetParent(&p->GetTransform(), rng() % 2 == 0);
                break;
            }
            default:
                o->GetTransform().SetParent(nullptr);
                break;
        }
        // Checks all ten objects, not just the edited one, since one edit can change the state of
        // a whole subtree. ASSERT stops at the first disagreement, as later steps would build on
        // the same wrong state.
        for (const GameObject* each : objects) {
            ASSERT_EQ(each->ActiveInHierarchy(), WalkedActive(*each))
                << each->Name() << " after step " << step;
        }
    }
}

TEST(ActiveInHierarchyCache, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    std::vector<std::string> journal;
    Engine e;
    GameObject* shelf = e.CreateObject("shelf");
    shelf->SetActive(false);
    GameObject* item = e.CreateObject("item");
    // item gets two children: inner, active by its own flag, and off, which is not. Moving item
    // shows that the change reaches the whole subtree, and that moving back does not switch on an
    // object held off by itself.
    GameObject* inner = e.CreateObject("inner", &item->GetTransform());
    GameObject* off = e.CreateObject("off", &item->GetTransform());
    off->SetActive(false);
    auto* rec = inner->AddComponent<Recorder>(journal, "inner");
    RunFrames(e, 1);
    ASSERT_EQ(rec->updates, 1);

    item->GetTransform().SetParent(&shelf->GetTransform());
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_FALSE(inner->ActiveInHierarchy());
    EXPECT_EQ(journal.back(), "inner:OnDisable");
    RunFrames(e, 2);
    EXPECT_EQ(rec->updates, 1);

    item->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(inner->ActiveInHierarchy());
    EXPECT_FALSE(off->ActiveInHierarchy());  // its own flag still holds it back
    EXPECT_EQ(journal.back(), "inner:OnEnable");
    RunFrames(e, 1);
    EXPECT_EQ(rec->updates, 2);
}

// Creation order is l0, u5, fl-3, i0, u-3, fl0. Within a phase the lower priority goes first and a
// tie falls back to creation: l0 and fl0 both have 0, so l0 late-updates first. i0 must appear
// among the updates even though its override sits in a base class.
TEST(FramePhases, EachPhaseRunsItsComponentsInPriorityThenCreationOrder) {
    std::vector<std::string> journal;
    Engine e;
    GameObject* o = e.CreateObject("o");
    o->AddComponent<LateOnly>(journal, "l0", 0);
    o->AddComponent<UpdateOnly>(journal, "u5", 5);
    o->AddComponent<FixedAndLate>(journal, "fl-3", -3);
    o->AddComponent<InheritedUpdate>(journal, "i0", 0);
    o->AddComponent<UpdateOnly>(journal, "u-3", -3);
    o->AddComponent<FixedAndLate>(journal, "fl0", 0);
    e.Frame(0.02f);
    const std::vector<std::string> expected = {
        "fl-3:F", "fl0:F",           // physics step
        "u-3:U",  "i0:U",  "u5:U",   // updates
        "fl-3:L", "l0:L",  "fl0:L",  // late updates
    };
    EXPECT_EQ(journal, expected);
}

// Whether the partner is added in Update or in LateUpdate, the first frame gives it Awake and
// OnEnable but no Start and no step of either kind, not even the late update that follows an
// Update in the same frame.
TEST(FramePhases, AComponentAddedDuringAPhaseJoinsAtTheNextFrame) {
    for (bool inLate : {false, true}) {
        SCOPED_TRACE(inLate ? "added in a late update" : "added in an update");
        std::vector<std::string> journal;
        Engine e;
        auto* spawner = e.CreateObject("o")->AddComponent<Spawner>(journal, inLate);
        e.Frame(kFrame);
        ASSERT_NE(spawner->spawned, nullptr);
        EXPECT_EQ(spawner->spawned->updates, 0);
        EXPECT_EQ(spawner->spawned->lateUpdates, 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"new:Awake", "new:OnEnable", "spawned"}));
        e.Frame(kFrame);
        EXPECT_EQ(journal, (std::vector<std::string>{"new:Awake", "new:OnEnable", "spawned",
                                                     "new:Start", "new:Update"}));
        EXPECT_EQ(spawner->spawned->lateUpdates, 1);
    }
}

// Two components wait for different reasons: disabled has its own flag off, dormant sits under an
// inactive parent. Clearing one reason must release just the component it held, and a component
// starts once, in the first frame where both conditions hold.
TEST(FramePhases, AComponentWaitsToStartUntilEnabledAndActive) {
    std::vector<std::string> journal;
    Engine e;
    GameObject* parent = e.CreateObject("parent");
    GameObject* child = e.CreateObject("child", &parent->GetTransform());
    auto* disabled = child->AddComponent<Recorder>(journal, "disabled");
    disabled->SetEnabled(false);
    parent->SetActive(false);
    auto* dormant = child->AddComponent<Recorder>(journal, "dormant");
    RunFrames(e, 3);
    EXPECT_EQ(CountOf(journal, "disabled:Start"), 0);
    EXPECT_EQ(CountOf(journal, "dormant:Start"), 0);

    parent->SetActive(true);
    RunFrames(e, 1);
    EXPECT_EQ(CountOf(journal, "disabled:Start"), 0);
    EXPECT_EQ(CountOf(journal, "dormant:Start"), 1);
    EXPECT_EQ(dormant->updates, 1);

    // Two frames give two updates, so the first update comes in the same frame as the start.
    // dormant's count staying at 1 shows that it has left the queue.
    disabled->SetEnabled(true);
    RunFrames(e, 2);
    EXPECT_EQ(CountOf(journal, "disabled:Start"), 1);
    EXPECT_EQ(CountOf(journal, "dormant:Start"), 1);
    EXPECT_EQ(disabled->updates, 2);
}

TEST(FramePhases, ADestroyedComponentLeavesEveryPhaseAndTheStartQueue) {
    std::vector<std::string> journal;
    Engine e;
    GameObject* o = e.CreateObject("o");
    auto* gone = o->AddComponent<Recorder>(journal, "gone");
    GameObject* later = e.CreateObject("later");
    later->SetActive(false);
    later->AddComponent<Recorder>(journal, "never");
    auto* stays = o->AddComponent<Recorder>(journal, "stays");
    RunFrames(e, 1);
    e.Destroy(gone);
    e.Destroy(later);
    RunFrames(e, 1);  // both are still seen this frame, then removed
    EXPECT_EQ(CountOf(journal, "gone:OnDestroy"), 1);
    RunFrames(e, 3);
    // gone updates in the first frame and again in the frame that removes it, hence 2. stays runs
    // through all 1 + 1 + 3 = 5 frames, so taking its neighbour out of the lists made it miss
    // nothing.
    EXPECT_EQ(CountOf(journal, "gone:Update"), 2);
    EXPECT_EQ(CountOf(journal, "never:Start"), 0);
    EXPECT_EQ(stays->updates, 5);
    EXPECT_EQ(stays->lateUpdates, 5);
}

namespace {

// Notes its update into a shared journal by its number.
class NumberedUpdate : public Component {
public:
    NumberedUpdate(std::vector<int>& journal, int number, int order)
        : journal_(journal), number_(number), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Update() override { journal_.push_back(number_); }

private:
    std::vector<int>& journal_;
    int number_;
    int order_;
};

// On its start, adds a few more numbered components to its object.
class StartSpawner : public NumberedUpdate {
public:
    StartSpawner(std::vector<int>& journal, int number, int order, std::vector<int> spawnOrders,
                 std::vector<std::pair<int, int>>& made, int& nextNumber)
        : NumberedUpdate(journal, number, order),
          journal_(journal),
          spawnOrders_(std::move(spawnOrders)),
          made_(made),
          nextNumber_(nextNumber) {}
    // Takes numbers from the counter shared with the test and reports each component to made_ as
    // it is added, so both follow creation order. With nextNumber_ at 41 and orders {2, 0}, it
    // records {2, 41} then {0, 42}.
    void Start() override {
        for (int order : spawnOrders_) {
            const int number = nextNumber_++;
            GetGameObject().AddComponent<NumberedUpdate>(journal_, number, order);
            made_.push_back({order, number});
        }
    }

private:
    // The base class keeps its own journal_ private, so this second reference to the same vector
    // is needed to hand it on.
    std::vector<int>& journal_;
    std::vector<int> spawnOrders_;
    std::vector<std::pair<int, int>>& made_;
    int& nextNumber_;
};

}  // namespace

TEST(FramePhases, BatchesOfNewcomersWithMixedPrioritiesJoinInStepOrder) {
    // Whole batches join between frames: some in one object, some spread out, some made by
    // start steps, some while destroyed components still wait to leave.
    std::vector<int> journal;
    Engine e;
    std::mt19937 rng(7);
    const int orders[] = {-4, 0, 0, 0, 2, 9};
    std::vector<std::pair<int, int>> live;  // (priority, number), in creation order
    std::vector<std::pair<Component*, int>> handles;
    int nextNumber = 0;
    for (int round = 0; round < 60; ++round) {
        const int count = static_cast<int>(rng() % 40);
        GameObject* shared = e.CreateObject("batch");
        for (int i = 0; i < count; ++i) {
            GameObject* o = rng() % 2 == 0 ? shared : e.CreateObject("one");
            const int order = orders[rng() % std::size(orders)];
            const int number = nextNumber++;
            Component* c = nullptr;
            if (rng() % 8 == 0) {
                std::vector<int> spawnOrders;
                for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
                    spawnOrders.push_back(orders[rng() % std::size(orders)]);
                }
                c = o->AddComponent<StartSpawner>(journal, number, order, spawnOrders, live,
                                                  nextNumber);
            } else {
                c = o->AddComponent<NumberedUpdate>(journal, number, order);
            }
            live.push_back({order, number});
            handles.push_back({c, number});
        }
        for (int k = static_cast<int>(rng() % 5); k > 0 && !handles.empty(); --k) {
            const size_t at = rng() % handles.size();
            e.Destroy(handles[at].first);
            // Must run before the handle is erased, as the predicate reads handles[at]. The
            // component leaves the expected list at once, although it still takes part in the next
            // frame.
            std::erase_if(live, [&](const auto& p) { return p.second == handles[at].second; });
            handles.erase(handles.begin() + static_cast<std::ptrdiff_t>(at));
        }
        journal.clear();
        // This frame starts the batch, lets start steps add more and drops the destroyed
        // components at its end. Its entries are thrown away because they mix all of that; the
        // second frame is the one compared.
        e.Frame(kFrame);
        // Made by start steps this frame: they update from the next frame on.
        journal.clear();
        e.Frame(kFrame);
        std::vector<std::pair<int, int>> expected = live;
        // live is in creation order and the comparison looks at priority alone, so ties must keep
        // their order and the sort has to be stable. For example (0,3), (-4,4), (0,5) gives 4, 3,
        // 5.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> numbers;
        for (const auto& p : expected) {
            numbers.push_back(p.second);
        }
        ASSERT_EQ(journal, numbers) << "round " << round;
    }
}
