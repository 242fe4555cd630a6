/*
 * Checks the health bars of hero and enemies: how a health value becomes a fill and a rounded
 * label, and how a bar keeps its place above a body while tilting towards the camera. Bars are
 * assembled by hand from a root, a filler image and, for the hero, a label. UpdateBar drives the
 * first kind of check; Setup followed by frames drives the second. The placement tests share the
 * fixture's camera, so a test that moves it between cases has to put it back.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/whole_number_text.h"
#include "game/services/camera_fixture.h"

namespace {

class HealthBarTest : public gametest::CameraSceneTest {
protected:
    // Works for either bar type because both have a barFiller. The filler hangs under the bar's
    // root, so removing or hiding the root takes it along.
    template <typename Bar>
    Bar* MakeBar() {
        engine::GameObject* root = engine.CreateObject("HealthBar");
        engine::GameObject* filler = engine.CreateObject("Filler", &root->GetTransform());
        auto* image = filler->AddComponent<engine::Image>();
        image->fillMethod = engine::Image::FillMethod::Horizontal;
        auto* bar = root->AddComponent<Bar>();
        bar->barFiller = image;
        return bar;
    }

    // Adds the label that the enemy bar does without; UpdateBar on a hero bar writes to both.
    game::CharHBar* MakeHeroBar() {
        game::CharHBar* bar = MakeBar<game::CharHBar>();
        engine::GameObject* count = engine.CreateObject("HealthCount", &bar->GetTransform());
        bar->healtCount = count->AddComponent<engine::Label>();
        return bar;
    }

    engine::GameObject* MakeBody(const engine::Vec3& position) {
        engine::GameObject* body = engine.CreateObject("Body");
        body->GetTransform().SetPosition(position);
        return body;
    }
};

TEST_F(HealthBarTest, HeroBarFillsAndShowsTheHealthAsAWholeNumber) {
    struct Case {
        float maxHealth;
        float currentHealth;
        float fill;
        std::string label;
    };
    // The fill is clamped to 0..1 while the label keeps the true value: -3 of 100 gives an empty
    // bar and "-3", 105 of 100 a full bar and "105". Rounding affects the label alone, so 99.5
    // reads "100" over a fill of 0.995.
    const std::vector<Case> cases = {
        {100.0f, 25.0f, 0.25f, "25"},          {100.0f, -3.0f, 0.0f, "-3"},
        {100.0f, 0.4f, 0.004f, "0"},           {100.0f, 0.0f, 0.0f, "0"},
        {100.0f, 7.5f, 0.075f, "8"},           {100.0f, 99.5f, 0.995f, "100"},
        {100.0f, 105.0f, 1.0f, "105"},         {110.0f, 60.0f, 60.0f / 110.0f, "60"},
        {1.0e6f, 1234567.0f, 1.0f, "1234567"},
    };
    game::CharHBar* bar = MakeHeroBar();
    for (const Case& c : cases) {
        bar->UpdateBar(c.maxHealth, c.currentHealth);
        EXPECT_FLOAT_EQ(bar->barFiller->fillAmount, c.fill)
            << c.currentHealth << "/" << c.maxHealth;
        EXPECT_EQ(bar->healtCount->text, c.label) << c.currentHealth << "/" << c.maxHealth;
    }
    // Health below zero or above the maximum is ordinary input and must not be logged as a
    // problem.
    EXPECT_FALSE(LoggedWarning());
}

TEST_F(HealthBarTest, EnemyBarFillsTheSameWay) {
    game::EnemyHBAr* bar = MakeBar<game::EnemyHBAr>();
    bar->UpdateBar(40.0f, 10.0f);
    EXPECT_FLOAT_EQ(bar->barFiller->fillAmount, 0.25f);
    bar->UpdateBar(40.0f, -8.0f);
    EXPECT_EQ(bar->barFiller->fillAmount, 0.0f);
}

TEST_F(HealthBarTest, MissingFillerOrLabelIsLoggedAndTheRestStillShows) {
    game::CharHBar* bar = MakeHeroBar();
    // With the filler gone the update must carry on to the label instead of returning early.
    bar->barFiller.Reset();
    bar->UpdateBar(100.0f, 42.0f);
    EXPECT_TRUE(engine.GetLog().Contains("barFiller"));
    EXPECT_EQ(bar->healtCount->text, "42");
}

TEST(WholeNumberText, RoundsHalvesAwayFromZeroWithoutDecimalsOrGrouping) {
    struct Case {
        float value;
        const char* text;
    };
    // 2.5 separates rounding away from zero from rounding to even, which would give "2". -0.4 must
    // read "0" without a minus sign.
    const std::vector<Case> cases = {
        {7.5f, "8"},   {0.2f, "0"},   {12.4f, "12"},         {0.5f, "1"},    {1.5f, "2"},
        {2.5f, "3"},   {-2.5f, "-3"}, {-0.4f, "0"},          {99.49f, "99"}, {1000.0f, "1000"},
        {-7.5f, "-8"}, {0.0f, "0"},   {123456.7f, "123457"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::WholeNumberText(c.value), c.text) << c.value;
    }
}

TEST_F(HealthBarTest, FollowsItsBodyAndTiltsTowardsTheCameraWithoutTurningAside) {
    game::EnemyHBAr* bar = MakeBar<game::EnemyHBAr>();
    engine::GameObject* body = MakeBody({3.0f, 0.0f, 5.0f});
    bar->Setup(body, 2.0f);

    // The second spot differs in x, y and z, so a bar that ignored one axis would be caught.
    for (const engine::Vec3 spot :
         {engine::Vec3(3.0f, 0.0f, 5.0f), engine::Vec3(-4.0f, 1.0f, 9.0f)}) {
        body->GetTransform().SetPosition(spot);
        RunFrames(1);
        const engine::Transform& t = bar->GetTransform();
        const engine::Vec3 expected = spot + engine::Vec3(0.0f, 2.0f, 0.0f);
        EXPECT_NEAR(glm::distance(t.Position(), expected), 0.0f, 1e-5f);

        // Forward aims at the camera's height and depth but keeps the bar's own x.
        const engine::Vec3 camera = cameraObject->GetTransform().Position();
        // Using the bar's own x cancels the sideways part. For a bar at (3, 2, 5) and a camera at
        // (0, 10, -8) the direction is (0, 8, -13) before normalizing.
        const engine::Vec3 aim =
            glm::normalize(engine::Vec3(expected.x, camera.y, camera.z) - expected);
        EXPECT_NEAR(glm::distance(t.Forward(), aim), 0.0f, 1e-5f) << "at x " << spot.x;
        EXPECT_NEAR(t.Forward().x, 0.0f, 1e-5f);
        // A level right axis means the bar is tilted without any roll.
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f);
    }
    EXPECT_FALSE(LoggedWarning());
}

// Once a bar has settled over its body, whatever moves afterwards, the bar ends up exactly
// where a bar set up just now would be placed, to the bit.
TEST_F(HealthBarTest, ASettledBarFollowsEveryChangeExactly) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; what they change
        // comes in through the parameters.
        void (*change)(game::EnemyHBAr& bar, engine::GameObject& room, engine::GameObject& body,
                       engine::GameObject& camera);
    };
    using engine::GameObject;
    const Case cases[] = {
        {"nothing", [](game::EnemyHBAr&, GameObject&, GameObject&, GameObject&) {}},
        {"body moved",
         [](game::EnemyHBAr&, GameObject&, GameObject& body, GameObject&) {
             body.GetTransform().SetLocalPosition({1.5f, 0.0f, 1.0f});
         }},
        {"room moved",
         [](game::EnemyHBAr&, GameObject& room, GameObject&, GameObject&) {
             room.GetTransform().SetPosition({2.0f, 0.0f, 4.25f});
         }},
        {"camera raised",
         [](game::EnemyHBAr&, GameObject&, GameObject&, GameObject& camera) {
             camera.GetTransform().Translate({0.0f, 3.0f, 0.0f});
         }},
        {"camera slid sideways only",
         [](game::EnemyHBAr&, GameObject&, GameObject&, GameObject& camera) {
             // The aim ignores the camera's x, so this move should leave the bar's turn as it was.
             camera.GetTransform().Translate({4.0f, 0.0f, 0.0f});
         }},
        {"offset changed", [](game::EnemyHBAr& bar, GameObject&, GameObject&,
                              GameObject&) { bar.heightOffset = 3.0f; }},
        {"bar pushed aside",
         [](game::EnemyHBAr& bar, GameObject&, GameObject&, GameObject&) {
             bar.GetTransform().SetPosition({-6.0f, 1.0f, 0.0f});
         }},
        {"bar hung under a turned holder",
         [](game::EnemyHBAr& bar, GameObject&, GameObject&, GameObject&) {
             GameObject* holder = bar.GetEngine().CreateObject("Holder");
             holder->GetTransform().SetPosition({5.0f, 1.0f, 2.0f});
             holder->GetTransform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
             bar.GetTransform().SetParent(&holder->GetTransform(), false);
         }},
        {"bar turned",
         [](game::EnemyHBAr& bar, GameObject&, GameObject&, GameObject&) {
             bar.GetTransform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* room = engine.CreateObject("Room");
        room->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
        room->GetTransform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
        // The body hangs under a turned room, so its world position also changes when the room
        // alone moves.
        GameObject* body = engine.CreateObject("Body", &room->GetTransform());
        body->GetTransform().SetLocalPosition({1.0f, 0.0f, 1.0f});
        game::EnemyHBAr* bar = MakeBar<game::EnemyHBAr>();
        bar->Setup(body, 2.0f);
        // Lets the bar settle first; the change then meets a bar that has already been placed, not
        // one still being set up.
        RunFrames(3);

        c.change(*bar, *room, *body, *cameraObject);
        // The reference bar is created after the change with the same body, offset and parent, so
        // it has no earlier placement to carry over.
        game::EnemyHBAr* fresh = MakeBar<game::EnemyHBAr>();
        fresh->Setup(body, bar->heightOffset);
        fresh->GetTransform().SetParent(bar->GetTransform().Parent(), false);
        RunFrames(2);
        const engine::Vec3 at = bar->GetTransform().Position();
        const engine::Vec3 freshAt = fresh->GetTransform().Position();
        const engine::Quat turn = bar->GetTransform().Rotation();
        const engine::Quat freshTurn = fresh->GetTransform().Rotation();
        // Comparing bytes allows no tolerance and even tells 0 from -0, which == would treat as
        // equal.
        EXPECT_EQ(std::memcmp(&at, &freshAt, sizeof(at)), 0)
            << at.x << " " << at.y << " " << at.z << " vs " << freshAt.x << " " << freshAt.y << " "
            << freshAt.z;
        EXPECT_EQ(std::memcmp(&turn, &freshTurn, sizeof(turn)), 0);
        // Clears the case's objects, the body going with its room, so that they do not pile up
        // from one case to the next.
        engine.Destroy(room);
        engine.Destroy(&bar->GetGameObject());
        engine.Destroy(&fresh->GetGameObject());
        // The camera outlives the cases, and two of them move it; each new case has to start from
        // the same view.
        cameraObject->GetTransform().SetPosition({0.0f, 10.0f, -8.0f});
        RunFrames(1);
    }
    EXPECT_FALSE(LoggedWarning());
}

TEST_F(HealthBarTest, ReEnabledEnemyBarAppearsAtItsEnemyAtOnce) {
    game::EnemyHBAr* bar = MakeBar<game::EnemyHBAr>();
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    bar->Setup(body, 1.5f);
    RunFrames(1);

    bar->DisableBar();
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
    body->GetTransform().SetPosition({20.0f, 0.0f, 7.0f});
    // Frames pass while the bar is inactive, giving it the chance to follow if it wrongly still
    // did.
    RunFrames(2);
    EXPECT_NEAR(bar->GetTransform().Position().x, 0.0f, 1e-5f) << "a hidden bar does not follow";

    bar->EnableBar();
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    // No frame runs after EnableBar, so enabling has to place the bar itself; otherwise it would
    // show for a moment at the old spot.
    EXPECT_NEAR(glm::distance(bar->GetTransform().Position(), engine::Vec3(20.0f, 1.5f, 7.0f)),
                0.0f, 1e-5f);
}

TEST_F(HealthBarTest, DestroyRemovesTheWholeBarObject) {
    game::CharHBar* bar = MakeHeroBar();
    // These references turn false once their object is gone, so they can be tested after the
    // destruction. The label sits on a child object and shows that the whole bar went, not just
    // its component.
    engine::Ref<engine::GameObject> barObject = &bar->GetGameObject();
    engine::Ref<engine::Label> label = bar->healtCount.Get();
    bar->Destroy();
    // The references are checked after a frame has run, not directly after the call.
    RunFrames(1);
    EXPECT_FALSE(barObject);
    EXPECT_FALSE(label);
}

}  // namespace
