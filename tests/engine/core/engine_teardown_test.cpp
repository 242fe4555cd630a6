#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Makes one more object from its destroy step, as a behaviour spawning a last effect would.
class Spawner : public Component {
public:
    ONETHUMB_COMPONENT(Spawner)
    explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
    void OnDestroy() override {
        GetEngine().CreateObject("late")->AddComponent<Recorder>(journal_, "late");
    }

private:
    std::vector<std::string>& journal_;
};

std::vector<std::string> Steps(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const std::string& j : journal) {
        if (j.ends_with(":OnDisable") || j.ends_with(":OnDestroy")) {
            out.push_back(j);
        }
    }
    return out;
}

}  // namespace

TEST(EngineTeardown, EveryObjectGetsItsLastStepsChildrenFirstAndScenesInOrder) {
    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    {
        auto e = std::make_unique<Engine>();
        e->Scenes().Register("A", [&journal](Engine& en, Scene&) {
            GameObject* r = en.CreateObject("r");
            r->AddComponent<Recorder>(journal, "r");
            GameObject* c1 = en.CreateObject("c1", &r->GetTransform());
            c1->AddComponent<Recorder>(journal, "c1");
            en.CreateObject("g", &c1->GetTransform())->AddComponent<Recorder>(journal, "g");
            en.CreateObject("c2", &r->GetTransform())->AddComponent<Recorder>(journal, "c2");
            GameObject* s = en.CreateObject("s");
            s->AddComponent<Recorder>(journal, "s");
            s->AddComponent<Spawner>(journal);
        });
        e->Scenes().LoadScene("A");
        e->Frame(kFrame);
        GameObject* first = e->CreateObject("first");
        first->AddComponent<Recorder>(journal, "f");
        e->DontDestroyOnLoad(first);
        GameObject* keeper = e->CreateObject("keeper");
        keeper->AddComponent<Recorder>(journal, "k");
        e->DontDestroyOnLoad(keeper);
        // Made after the parent was kept across loads.
        e->CreateObject("stray", &keeper->GetTransform())->AddComponent<Recorder>(journal, "x");
        RunFrames(*e, 2);
        journal.clear();
    }
    const std::vector<std::string> expected = {
        "c2:OnDisable", "c2:OnDestroy", "g:OnDisable", "g:OnDestroy", "c1:OnDisable",
        "c1:OnDestroy", "r:OnDisable", "r:OnDestroy", "s:OnDisable", "s:OnDestroy",
        // What a destroy step made goes with the scene it was made in (and nothing leaks).
        "late:OnDisable", "late:OnDestroy",
        // Then the persistent scene; the stray child went there with its parent.
        "f:OnDisable", "f:OnDestroy", "x:OnDisable", "x:OnDestroy", "k:OnDisable", "k:OnDestroy"};
    EXPECT_EQ(Steps(journal), expected);
}
