/*
 * Checks how scenes are loaded, searched and torn down, and how a plain Event treats its
 * listeners. A scene is registered as a function that builds its objects; LoadScene only files a
 * request, and the next Frame carries out the switch. Components write what happens to them into a
 * journal owned by the test, which is declared before the engine because teardown still writes to
 * it. The test of the roots compares the engine with a model it updates beside each random
 * operation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Carries no behaviour: the queries only need a type to look for.
class Marker : public Component {
public:
    ONETHUMB_COMPONENT(Marker)
};

void RegisterTwoScenes(Engine& e, std::vector<std::string>& journal) {
    // Registering builds nothing. The function runs at each load of the scene and holds the
    // journal by reference, so it makes a new object with a new recorder each time.
    e.Scenes().Register("A", [&journal](Engine& en, Scene&) {
        en.CreateObject("a")->AddComponent<Recorder>(journal, "a");
    });
    e.Scenes().Register("B", [&journal](Engine& en, Scene&) {
        en.CreateObject("b")->AddComponent<Recorder>(journal, "b");
    });
}

}  // namespace

TEST(Scenes, LoadTakesEffectNextFrameAndReplacesTheOldScene) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    RegisterTwoScenes(e, journal);
    e.Scenes().LoadScene("A");
    // The request alone changes nothing yet; no scene has been loaded, so the name is still empty.
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "");
    e.Frame(kFrame);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "A");
    ASSERT_NE(e.ActiveScene().Find("a"), nullptr);
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    EXPECT_EQ(e.ActiveScene().Find("a"), nullptr);
    EXPECT_NE(e.ActiveScene().Find("b"), nullptr);
    // Exactly one of each, so the switch neither skips a teardown step nor runs it twice.
    EXPECT_EQ(CountOf(journal, "a:OnDisable"), 1);
    EXPECT_EQ(CountOf(journal, "a:OnDestroy"), 1);
}

TEST(Scenes, PersistentObjectsSurviveLoads) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    RegisterTwoScenes(e, journal);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
    GameObject* keeper = e.CreateObject("keeper");
    auto* rec = keeper->AddComponent<Recorder>(journal, "k");
    e.DontDestroyOnLoad(keeper);
    // The Ref turns false once its object is destroyed, so it can be tested after the loads, where
    // a raw pointer might dangle.
    Ref<GameObject> ref = keeper;
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
    EXPECT_TRUE(ref);
    EXPECT_EQ(CountOf(journal, "k:OnDestroy"), 0);
    // The two frames that carry out the loads of B and A each update the kept object as well.
    EXPECT_EQ(rec->updates, 2);  // created after the first frame
}

TEST(Scenes, OnceOnlyLoadedHandlerRunsOnceAndCanDetachItself) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    RegisterTwoScenes(e, journal);
    int runs = 0;
    bool sawCreatedButNotStarted = false;
    // Declared ahead of the handler and captured by reference, because Add returns the token only
    // after the handler has been made. The handler first runs in a later frame, when the token is
    // filled in.
    SceneManager::LoadedEvent::Token token = 0;
    token = e.Scenes().SceneLoaded().Add([&](Scene& s, LoadSceneMode) {
        ++runs;
        // The handler is raised after the scene's function has run and its objects are awake, but
        // before their Start.
        sawCreatedButNotStarted = s.Find("b") != nullptr && CountOf(journal, "b:Awake") == 1 &&
                                  CountOf(journal, "b:Start") == 0;
        e.Scenes().SceneLoaded().Remove(token);
    });
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
    // Loads B a second time, so that a handler still attached would raise the count to 3 over the
    // three loads.
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawCreatedButNotStarted);
    EXPECT_EQ(e.Scenes().SceneLoaded().Count(), 0);
}

TEST(Scenes, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    RegisterTwoScenes(e, journal);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
    e.Scenes().LoadScene("Nowhere");
    // The switch would happen in this frame; instead A stays active and one line is logged.
    e.Frame(kFrame);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "A");
    EXPECT_EQ(e.GetLog().CountCaptured("Scene 'Nowhere' is not registered"), 1);
}

TEST(Scenes, FindByPathAndComponentQueries) {
    Engine e;
    GameObject* canvas = e.CreateObject("Canvas");
    GameObject* panel = e.CreateObject("Panel", &canvas->GetTransform());
    GameObject* button = e.CreateObject("Button", &panel->GetTransform());
    button->AddComponent<Marker>();
    EXPECT_EQ(e.ActiveScene().Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(), button->GetComponent<Marker>());
    // Only the parent is switched off. The button below it then counts as inactive too, so
    // searches pass it over unless they ask for inactive objects.
    panel->SetActive(false);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(e.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<Marker>(true), nullptr);
}

TEST(Events, ListenersCountAndMayRemoveThemselvesWhileRaised) {
    Event ev;
    int a = 0;
    int b = 0;
    Event::Token ta = 0;
    ta = ev.Add([&] {
        ++a;
        ev.Remove(ta);
    });
    ev.Add([&] { ++b; });
    EXPECT_EQ(ev.Count(), 2);
    // The first listener removes itself during this call, yet the one after it is still reached.
    // The second call finds only that one, hence 1 and 2.
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ev.Count(), 1);
}

// Expected roots are worked out from scratch at each step: the two order lists say which objects a
// scene holds and in what sequence, and the transforms say which of them have no parent.
TEST(Scenes, RootsFollowEveryChangeOfParentInCreationOrder) {
    // The roots are kept as objects come, go, change parents and move to the persistent
    // scene; each look must match a walk of each scene's objects in the order it listed them.
    Engine e;
    // A fixed seed gives the same sequence in each run, so a failing step can be reached again.
    std::mt19937 rng(11);
    std::vector<Ref<GameObject>> made;
    std::vector<GameObject*> activeOrder;
    std::vector<GameObject*> persistentOrder;
    auto orderOf = [&](const Scene& scene) -> std::vector<GameObject*>& {
        return &scene == &e.PersistentScene() ? persistentOrder : activeOrder;
    };
    auto expectedRoots = [&](const Scene& scene) {
        std::vector<GameObject*> roots;
        for (GameObject* o : orderOf(scene)) {
            if (o->GetTransform().Parent() == nullptr) {
                roots.push_back(o);
            }
        }
        return roots;
    };
    for (int step = 0; step < 1500; ++step) {
        std::vector<GameObject*> alive;
        for (const Ref<GameObject>& r : made) {
            // Leaves out objects that are gone or about to go, so that no operation below is
            // applied to them.
            if (r && !r->IsDestroyPending()) {
                alive.push_back(r.Get());
            }
        }
        GameObject* some = alive.empty() ? nullptr : alive[rng() % alive.size()];
        const int what = static_cast<int>(rng() % 10);
        // Out of ten draws, three create, three change the parent, two detach, one destroys and
        // one makes persistent. With nothing alive, creating is the only choice.
        if (some == nullptr || what < 3) {
            Transform* parent = some != nullptr && rng() % 2 == 0 ? &some->GetTransform() : nullptr;
            GameObject* o = e.CreateObject("o" + std::to_string(step), parent);
            made.emplace_back(o);
            // The scene is asked of the new object and not assumed, since its parent may live in
            // the persistent scene.
            orderOf(o->GetScene()).push_back(o);
        } else if (what < 6) {
            GameObject* other = alive[rng() % alive.size()];
            // The other object may be the same one or lie below it. The model reads the parent
            // back from the transform, so it need not predict the outcome. The order lists stay as
            // they are: a new parent does not move an object to another scene.
            some->GetTransform().SetParent(&other->GetTransform(), rng() % 2 == 0);
        } else if (what < 8) {
            some->GetTransform().SetParent(nullptr, rng() % 2 == 0);
        } else if (what < 9) {
            e.Destroy(some);
            e.Frame(kFrame);
            // Gone now, with everything below it: forgotten before their memory serves again.
            std::set<const GameObject*> left;
            for (const Ref<GameObject>& r : made) {
                if (r) {
                    left.insert(r.Get());
                }
            }
            for (auto* order : {&activeOrder, &persistentOrder}) {
                // Compares addresses only, so pointers to objects already freed are never
                // followed.
                std::erase_if(*order, [&](GameObject* o) { return left.count(o) == 0; });
            }
            std::erase_if(made, [](const Ref<GameObject>& r) { return !r; });
        } else {
            // The root and everything below it that lives in the root's scene move over, in
            // the order of a walk from the root.
            GameObject* root = &some->GetTransform().Root()->GetGameObject();
            Scene& from = root->GetScene();
            // A root that is already persistent changes nothing in the model, even when objects of
            // the active scene hang below it.
            if (&from != &e.PersistentScene()) {
                // The walk must come before DontDestroyOnLoad, which changes the scenes it reads.
                // Children are pushed first to last and popped from the back, so a root with
                // children a and b is listed as root, b, a.
                std::vector<GameObject*> stack{root};
                while (!stack.empty()) {
                    GameObject* o = stack.back();
                    stack.pop_back();
                    if (&o->GetScene() == &from) {
                        std::erase(activeOrder, o);
                        persistentOrder.push_back(o);
                    }
                    // Goes on below objects that stay where they are, since their children may
                    // belong to the root's scene.
                    for (Transform* t : o->GetTransform().Children()) {
                        stack.push_back(&t->GetGameObject());
                    }
                }
            }
            e.DontDestroyOnLoad(some);
        }
        ASSERT_EQ(e.ActiveScene().Roots(), expectedRoots(e.ActiveScene())) << "step " << step;
        ASSERT_EQ(e.PersistentScene().Roots(), expectedRoots(e.PersistentScene()))
            << "step " << step;
    }
}

namespace {

// Notes, as its object goes, how the scene looks: its object count and which roots it finds.
class GoingNote : public Component {
public:
    GoingNote(std::vector<std::string>& journal, bool spawns)
        : journal_(journal), spawns_(spawns) {}
    void OnDestroy() override {
        // The object still counts itself and can still be found at this point, so the first of 40
        // notes 40.
        Scene& scene = GetScene();
        journal_.push_back(GetGameObject().Name() + " " + std::to_string(scene.ObjectCount()) +
                           (scene.Find("r0") != nullptr ? " r0" : "") +
                           (scene.Find("r9") != nullptr ? " r9" : ""));
        if (spawns_) {
            // The new object gets false, so it makes no further one and the teardown comes to an
            // end.
            GetEngine().CreateObject("late")->AddComponent<GoingNote>(journal_, false);
        }
    }

private:
    std::vector<std::string>& journal_;
    bool spawns_;
};

}  // namespace

TEST(Scenes, ASwitchTakesTheOldObjectsOneByOneAsTheirStepsSeeIt) {
    // Ten roots of three children each; each object, as it goes, sees the ones gone before it
    // gone and the rest still there. One makes a new object on its way out, which goes too.
    std::vector<std::string> journal;
    Engine e;
    e.Scenes().Register("Big", [&journal](Engine& en, Scene&) {
        for (int r = 0; r < 10; ++r) {
            GameObject* root = en.CreateObject("r" + std::to_string(r));
            root->AddComponent<GoingNote>(journal, r == 5);
            for (int c = 0; c < 3; ++c) {
                en.CreateObject("r" + std::to_string(r) + "c" + std::to_string(c),
                                &root->GetTransform())
                    ->AddComponent<GoingNote>(journal, false);
            }
        }
    });
    e.Scenes().Register("Empty", [](Engine&, Scene&) {});
    e.Scenes().LoadScene("Big");
    e.Frame(kFrame);
    // Ten roots with three children each: 10 x 4 = 40.
    ASSERT_EQ(e.ActiveScene().ObjectCount(), 40);
    e.Scenes().LoadScene("Empty");
    e.Frame(kFrame);
    std::vector<std::string> expected;
    int gone = 0;
    for (int r = 0; r < 10; ++r) {
        // Children go last to first and their root after them; -1 stands for the root.
        for (int c = 2; c >= -1; --c) {
            const std::string name =
                "r" + std::to_string(r) + (c >= 0 ? "c" + std::to_string(c) : std::string());
            // The object r5 makes on its way out is listed last, and counts from then on.
            const int made = r > 5 ? 1 : 0;
            const bool r0 = r == 0;
            // r0c2 goes first and notes "r0c2 40 r0 r9". r5 goes after 23 others and notes 17,
            // before it makes its object. r6c2 then has 24 gone and one made, so it notes 17
            // again.
            expected.push_back(name + " " + std::to_string(40 - gone + made) + (r0 ? " r0" : "") +
                               " r9");
            ++gone;
        }
    }
    // By now everything else is gone, so it counts only itself and finds neither root.
    expected.push_back("late 1");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(e.ActiveScene().ObjectCount(), 0);
}
