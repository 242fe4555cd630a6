#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Marker : public Component {
public:
    ONETHUMB_COMPONENT(Marker)
};

void RegisterTwoScenes(Engine& e, std::vector<std::string>& journal) {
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
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "");
    e.Frame(kFrame);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "A");
    ASSERT_NE(e.ActiveScene().Find("a"), nullptr);
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    EXPECT_EQ(e.ActiveScene().Find("a"), nullptr);
    EXPECT_NE(e.ActiveScene().Find("b"), nullptr);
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
    Ref<GameObject> ref = keeper;
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
    EXPECT_TRUE(ref);
    EXPECT_EQ(CountOf(journal, "k:OnDestroy"), 0);
    EXPECT_EQ(rec->updates, 2);  // created after the first frame
}

TEST(Scenes, OnceOnlyLoadedHandlerRunsOnceAndCanDetachItself) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    RegisterTwoScenes(e, journal);
    int runs = 0;
    bool sawCreatedButNotStarted = false;
    SceneManager::LoadedEvent::Token token = 0;
    token = e.Scenes().SceneLoaded().Add([&](Scene& s, LoadSceneMode) {
        ++runs;
        sawCreatedButNotStarted = s.Find("b") != nullptr && CountOf(journal, "b:Awake") == 1 &&
                                  CountOf(journal, "b:Start") == 0;
        e.Scenes().SceneLoaded().Remove(token);
    });
    e.Scenes().LoadScene("B");
    e.Frame(kFrame);
    e.Scenes().LoadScene("A");
    e.Frame(kFrame);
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
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ev.Count(), 1);
}
