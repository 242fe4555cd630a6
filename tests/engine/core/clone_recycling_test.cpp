/*
 * Checks that a destroyed clone of a recycled template is parked and handed out again by a later
 * Instantiate instead of being built anew. The fixture's template counts its builds and attaches
 * recorders that log lifecycle steps to a journal, so reuse shows in the counter, the journal and
 * the returned pointer. Destroy takes effect as a frame runs, so the tests run a frame before they
 * look at the result or ask for another clone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/inspector.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::kFrame;
using enginetest::Recorder;
using enginetest::RunFrames;

namespace {

// A clone that ends itself a while after it is handed out, as a damage number does.
class SelfEnding : public Component {
public:
    ONETHUMB_COMPONENT(SelfEnding)
    void OnEnable() override { GetEngine().Destroy(&GetGameObject(), 0.5f); }
};

class CloneRecycling : public ::testing::Test {
protected:
    void SetUp() override {
        e.Templates().Register("spark", [this](GameObject& root) {
            // Runs only when a clone is really built, so an unchanged count after Instantiate
            // means a parked one was reused.
            ++builds;
            root.AddComponent<Recorder>(journal, "spark");
            e.CreateObject("glow", &root.GetTransform())->AddComponent<Recorder>(journal, "glow");
        });
        // Two is the number of idle sparks kept; one more destroyed while two wait is not parked.
        e.RecycleTemplate("spark", 2);
    }

    std::vector<std::string> journal;  // outlives the engine, which reports its teardown
    Engine e;
    int builds = 0;
};

TEST_F(CloneRecycling, ADestroyedCloneComesBackAtTheNewPoseWithoutABuild) {
    GameObject* first = e.Instantiate("spark", Vec3(1, 0, 0));
    RunFrames(e, 1);
    e.Destroy(first);
    RunFrames(e, 1);
    // Gone as far as the game can tell: out of the roots, the lookups and the dump.
    EXPECT_TRUE(first->IsParked());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(e.ActiveScene().Roots().empty());
    EXPECT_EQ(e.ActiveScene().Find("spark"), nullptr);
    EXPECT_TRUE(Inspector::Dump(e)["scene"]["objects"].empty());
    // Parking disables the clone but must not run its destroy step.
    EXPECT_EQ(CountOf(journal, "spark:OnDisable"), 1);
    EXPECT_EQ(CountOf(journal, "spark:OnDestroy"), 0);

    // A turn of 90 degrees about y points forward along +x, so Forward().x near 1 proves the new
    // rotation and y near 2 the new position.
    GameObject* second = e.Instantiate("spark", Vec3(0, 2, 0), Euler(0, 90, 0));
    EXPECT_EQ(second, first);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(second->IsParked());
    EXPECT_FALSE(second->IsDestroyPending());
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_NEAR(second->GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(second->GetTransform().Forward().x, 1.0f, 1e-5f);
    // Enabled again, children too, but created and started only once.
    EXPECT_EQ(CountOf(journal, "spark:OnEnable"), 2);
    EXPECT_EQ(CountOf(journal, "glow:OnEnable"), 2);
    EXPECT_EQ(CountOf(journal, "spark:Awake"), 1);
    // A wrongly repeated Start would be journaled in this frame; the one expected came in the
    // frame before the clone was destroyed.
    RunFrames(e, 1);
    EXPECT_EQ(CountOf(journal, "spark:Start"), 1);
    EXPECT_EQ(e.ActiveScene().Roots().size(), 1u);
}

TEST_F(CloneRecycling, OnlyMaxIdleClonesWaitTheRestAreDestroyed) {
    // Refs rather than raw pointers, because the third clone no longer exists after the frame and
    // its Ref must then read as empty.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3; ++i) {
        made.emplace_back(e.Instantiate("spark"));
    }
    for (auto& m : made) {
        e.Destroy(m.Get());
    }
    RunFrames(e, 1);
    EXPECT_EQ(e.ActiveScene().ObjectCount(), 4);  // two parked clones with their glows
    EXPECT_FALSE(made[2]);
    EXPECT_EQ(CountOf(journal, "spark:OnDestroy"), 1);
    // Three asked for again: two from the shelf, one built.
    for (int i = 0; i < 3; ++i) {
        e.Instantiate("spark");
    }
    EXPECT_EQ(builds, 4);
}

TEST_F(CloneRecycling, ADelayedEndOfAParkedCloneDoesNotEndItsNextUse) {
    e.Templates().Register("number", [](GameObject& root) { root.AddComponent<SelfEnding>(); });
    e.RecycleTemplate("number", 4);
    GameObject* text = e.Instantiate("number");
    // Twelve frames are 0.2 s, well inside the clone's own 0.5 s delay.
    RunFrames(e, 12);
    // Ended early by someone else: its own timer must not cut the next use short.
    e.Destroy(text);
    RunFrames(e, 1);
    ASSERT_TRUE(text->IsParked());
    const double handedOut = e.GetTime().time;
    ASSERT_EQ(e.Instantiate("number"), text);
    // The timer from the first use falls due about 0.28 s after this hand-out, so waiting 0.45 s
    // would expose it. The timer of the second use is not due before 0.5 s.
    while (e.GetTime().time < handedOut + 0.45) {
        e.Frame(kFrame);
    }
    EXPECT_FALSE(text->IsParked());
    // Six more frames add 0.1 s and pass the 0.5 s mark, so now the second use must have ended
    // itself.
    RunFrames(e, 6);
    EXPECT_TRUE(text->IsParked());
}

TEST_F(CloneRecycling, ACloneUnderAParentIsParkedAtTheRootAndSurvivesItsParent) {
    GameObject* holder = e.CreateObject("holder");
    GameObject* spark = e.Instantiate("spark", Vec3(0.0f), IdentityQuat(), &holder->GetTransform());
    e.Destroy(spark);
    RunFrames(e, 1);
    ASSERT_TRUE(spark->IsParked());
    // If the parked clone were still a child, destroying the holder below would take it along.
    EXPECT_EQ(spark->GetTransform().Parent(), nullptr);
    e.Destroy(holder);
    RunFrames(e, 1);
    GameObject* again = e.Instantiate("spark");
    EXPECT_EQ(again, spark);
    EXPECT_EQ(builds, 1);
}

TEST_F(CloneRecycling, ALoadedSceneStartsWithAnEmptyShelf) {
    e.Scenes().Register("A", [](Engine&, Scene&) {});
    e.Scenes().Register("B", [](Engine&, Scene&) {});
    e.Scenes().LoadScene("A");
    RunFrames(e, 1);
    Ref<GameObject> spark = e.Instantiate("spark");
    e.Destroy(spark.Get());
    RunFrames(e, 1);
    // The clone parked in scene A goes with that scene, so its Ref turns empty and the next
    // Instantiate has to build a second time.
    e.Scenes().LoadScene("B");
    RunFrames(e, 1);
    EXPECT_FALSE(spark);
    GameObject* fresh = e.Instantiate("spark");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(CloneRecycling, ATemplateThatIsNotRecycledIsDestroyedAsEver) {
    e.Templates().Register("plain", [this](GameObject& root) {
        ++builds;
        root.AddComponent<Recorder>(journal, "plain");
    });
    // RecycleTemplate was not called for this name, so Destroy runs OnDestroy and ends the object
    // instead of parking it.
    Ref<GameObject> plain = e.Instantiate("plain");
    e.Destroy(plain.Get());
    RunFrames(e, 1);
    EXPECT_FALSE(plain);
    EXPECT_EQ(CountOf(journal, "plain:OnDestroy"), 1);
}

}  // namespace
