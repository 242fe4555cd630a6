/*
 * Plays feedback lists and watches the results: target scales, haptic counts and the main camera's
 * shake. PlayFeedbacks starts the effects and engine frames carry them on, so tests alternate
 * between playing and running a counted number of frames. A punch of 0.2 s takes 12 frames, is
 * deepest at the sixth and must leave its target at exactly the rest scale.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/effects_system.h"
#include "engine/fx/feedback_player.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class FeedbackPlayerTest : public ::testing::Test {
protected:
    FeedbackPlayerTest() {
        engine.GetLog().SetEcho(false);
        button = engine.CreateObject("Button");
        // A rest scale other than 1 shows that the punch is relative: -0.1 presses 2.0 to 1.8, not
        // to 1.9.
        button->GetTransform().SetLocalScale(Vec3(2.0f));
        player = engine.CreateObject("Feel")->AddComponent<FeedbackPlayer>();
        player->feedbacks.push_back(ScalePunch{button, -0.1f, 0.2f});
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
        }
    }
    Vec3 Scale() const { return button->GetTransform().LocalScale(); }

    Engine engine;
    GameObject* button = nullptr;
    FeedbackPlayer* player = nullptr;
};

// The frame and time recorded are those of the latest play, so after 3 and then 2 more frames the
// second play reads frame 5.
TEST_F(FeedbackPlayerTest, PlaysAreRecorded) {
    EXPECT_EQ(player->PlayCount(), 0);
    Run(3);
    player->Initialization();
    player->PlayFeedbacks();
    EXPECT_EQ(player->PlayCount(), 1);
    EXPECT_EQ(player->LastPlayFrame(), 3);
    EXPECT_NEAR(player->LastPlayTime(), 3 * kDt, 1e-6);
    Run(2);
    player->PlayFeedbacks();
    EXPECT_EQ(player->PlayCount(), 2);
    EXPECT_EQ(player->LastPlayFrame(), 5);
}

TEST_F(FeedbackPlayerTest, ScalePunchPressesInAndReturnsToRest) {
    player->Initialization();
    player->PlayFeedbacks();
    Run(6);  // half way: the deepest press
    EXPECT_NEAR(Scale().x, 2.0f * 0.9f, 1e-3f);
    EXPECT_TRUE(player->IsPlaying());
    // This makes 13 frames, just past the 12 of the punch. The scale must then be exactly 2, with
    // no rounding left behind.
    Run(7);
    EXPECT_EQ(Scale(), Vec3(2.0f));
    EXPECT_FALSE(player->IsPlaying());
}

// Restarts after 4 of 12 frames, while the button is still pressed in. If the pressed scale were
// taken for the rest scale, the button would shrink a little with every replay.
TEST_F(FeedbackPlayerTest, ReplayingMidPunchDoesNotCreep) {
    for (int i = 0; i < 5; ++i) {
        player->Initialization();
        player->PlayFeedbacks();
        Run(4);
    }
    Run(20);
    EXPECT_EQ(Scale(), Vec3(2.0f));
}

// Punches run on real time, so a time scale of zero doesn't hold them.
TEST_F(FeedbackPlayerTest, RunsWhileTheGameIsPaused) {
    engine.GetTime().timeScale = 0.0f;
    player->PlayFeedbacks();
    Run(6);
    EXPECT_LT(Scale().x, 1.9f);
    Run(10);
    EXPECT_EQ(Scale(), Vec3(2.0f));
}

TEST_F(FeedbackPlayerTest, DisablingThePlayerRestoresTheRestScale) {
    player->PlayFeedbacks();
    Run(5);
    player->SetEnabled(false);
    // No frame is run in between: disabling must restore the scale itself, as a disabled player
    // can't finish its punch. Playing while disabled is ignored, so the count stays at 1.
    EXPECT_EQ(Scale(), Vec3(2.0f));
    player->PlayFeedbacks();
    EXPECT_EQ(player->PlayCount(), 1);
}

// A null target means the player's own object, which rises from 1 to 1.5 at the half-way point
// while the fixture's button stays untouched.
TEST_F(FeedbackPlayerTest, AbsentTargetPunchesThePlayersOwnObject) {
    auto* own = engine.CreateObject("Hit")->AddComponent<FeedbackPlayer>();
    own->feedbacks.push_back(ScalePunch{nullptr, 0.5f, 0.2f});
    own->PlayFeedbacks();
    Run(6);
    EXPECT_NEAR(own->GetTransform().LocalScale().y, 1.5f, 1e-3f);
    EXPECT_EQ(Scale(), Vec3(2.0f));
}

TEST_F(FeedbackPlayerTest, HapticsAreCountedAndShakesReachTheMainCamera) {
    auto* cam = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    auto* death = engine.CreateObject("Death")->AddComponent<FeedbackPlayer>();
    death->feedbacks.push_back(Haptic{0.8f, 0.25f});
    death->feedbacks.push_back(CameraShake{0.3f, 0.2f});
    auto& fx = engine.GetSystem<EffectsSystem>();
    death->Initialization();
    death->PlayFeedbacks();
    // Haptics count once per play, so two plays give 2. The shake lasts 0.2 s: it still shows
    // after 2 frames and is over after 14.
    death->PlayFeedbacks();
    EXPECT_EQ(fx.HapticCount(), 2);
    EXPECT_EQ(fx.LastHaptic().strength, 0.8f);
    EXPECT_EQ(fx.LastHaptic().duration, 0.25f);
    Run(2);
    EXPECT_NE(cam->ShakeOffset(), Vec3(0.0f));
    Run(12);
    EXPECT_EQ(cam->ShakeOffset(), Vec3(0.0f));
}

TEST_F(FeedbackPlayerTest, AnInactivePlayerPlaysNothing) {
    auto* haptic = engine.CreateObject("Off")->AddComponent<FeedbackPlayer>();
    haptic->feedbacks.push_back(Haptic{});
    haptic->GetGameObject().SetActive(false);
    haptic->PlayFeedbacks();
    EXPECT_EQ(haptic->PlayCount(), 0);
    EXPECT_EQ(engine.GetSystem<EffectsSystem>().HapticCount(), 0);
}

// Players pass idle frames untouched; each case ends or removes the punches of some players
// one way or another, and a punch started afterwards must still move its target.
TEST_F(FeedbackPlayerTest, APunchStartedAfterOthersEndedStillPlays) {
    struct Case {
        const char* what;
        void (*end)(Engine& e, FeedbackPlayer& first, FeedbackPlayer& second);
    };
    const Case cases[] = {
        {"both ran out", [](Engine&, FeedbackPlayer&, FeedbackPlayer&) {}},
        {"one destroyed while pressing",
         [](Engine& e, FeedbackPlayer& first, FeedbackPlayer&) {
             e.Destroy(&first.GetGameObject());
         }},
        {"one switched off while pressing",
         [](Engine&, FeedbackPlayer& first, FeedbackPlayer&) {
             first.GetGameObject().SetActive(false);
         }},
        {"one destroyed once its punch ended",
         [](Engine& e, FeedbackPlayer& first, FeedbackPlayer&) {
             // Runs past the 12 frames of the punch, so the player is destroyed when it has
             // nothing left in progress.
             for (int i = 0; i < 20; ++i) {
                 e.Frame(kDt);
             }
             e.Destroy(&first.GetGameObject());
         }},
        {"one stopped while pressing",
         [](Engine&, FeedbackPlayer& first, FeedbackPlayer&) { first.StopFeedbacks(); }},
        {"one's punch taken away while pressing",
         [](Engine&, FeedbackPlayer& first, FeedbackPlayer&) {
             first.feedbacks.clear();
             first.Initialization();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.GetLog().SetEcho(false);
        // Every call to make overwrites this, so after the three calls it points at the target of
        // the player made last.
        Transform* lateTarget = nullptr;
        auto make = [&e, &lateTarget](const char* name) {
            GameObject* target = e.CreateObject(name);
            lateTarget = &target->GetTransform();
            auto* p = e.CreateObject("Feel")->AddComponent<FeedbackPlayer>();
            p->feedbacks.push_back(ScalePunch{target, 0.5f, 0.2f});
            return p;
        };
        FeedbackPlayer* first = make("First");
        FeedbackPlayer* second = make("Second");
        FeedbackPlayer* late = make("Late");
        first->PlayFeedbacks();
        second->PlayFeedbacks();
        // One frame puts both punches in progress before the row ends or removes the first.
        e.Frame(kDt);
        c.end(e, *first, *second);
        for (int i = 0; i < 20; ++i) {
            e.Frame(kDt);
        }
        // Whatever happened to the first player, the second must have run to its end.
        EXPECT_FALSE(second->IsPlaying());

        late->PlayFeedbacks();
        e.Frame(kDt);
        // One frame is enough to see movement. A late player passed over as idle would still be at
        // 1.
        EXPECT_GT(lateTarget->LocalScale().x, 1.05f);
        for (int i = 0; i < 20; ++i) {
            e.Frame(kDt);
        }
        EXPECT_EQ(lateTarget->LocalScale(), Vec3(1.0f));
    }
}

}  // namespace
}  // namespace engine
