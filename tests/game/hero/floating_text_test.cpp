/*
 * Checks the damage number that rises from a hit body: its text, its climb and fade, its lifetime,
 * and how it follows the body. UpdateText starts it with a body and a value and takes the first
 * step at once, and after that each frame adds one more. The steps count frames while the lifetime
 * counts game time, so pausing separates the two. The text turns the way the camera looks and
 * climbs along its own up axis, so tests that need exact heights straighten the camera first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/hero/floating_text.h"
#include "game/services/camera_fixture.h"

namespace {

class FloatingTextTest : public gametest::CameraSceneTest {
protected:
    // Cloned with no rotation at the health-bar spot above a body, as the bodies do.
    game::FloatingText* MakeText(const engine::Vec3& position) {
        engine::GameObject* root = engine.CreateObject("FloatingText");
        root->GetTransform().SetPosition(position);
        auto* group = root->AddComponent<engine::CanvasGroup>();
        // Any opacity other than 1 will do: it shows that UpdateText starts the fade from full
        // opacity and not from what the group had.
        group->SetAlpha(0.3f);
        engine::GameObject* labelObject = engine.CreateObject("Text", &root->GetTransform());
        auto* text = root->AddComponent<game::FloatingText>();
        // The label sits on a child, while the script and the group that fades it sit on the root,
        // which is the object that vanishes at the end.
        text->floatingText = labelObject->AddComponent<engine::Label>();
        text->canvasGroup = group;
        return text;
    }

    engine::GameObject* MakeBody(const engine::Vec3& position) {
        engine::GameObject* body = engine.CreateObject("Body");
        body->GetTransform().SetPosition(position);
        return body;
    }

    // With the camera unrotated the text's up axis is the world's, so every step raises it by
    // exactly 0.03. It has to be called before UpdateText, which takes the first step.
    void Untilt() { cameraObject->GetTransform().SetRotation(engine::IdentityQuat()); }
};

TEST_F(FloatingTextTest, ShowsTheHitAsMinusAWholeNumber) {
    struct Case {
        float value;
        std::string text;
    };
    // Halves round away from zero: 0.5 becomes 1, where rounding to even would give 0. The minus
    // sign is always put in front, so 0.2 shows as "-0".
    const std::vector<Case> cases = {
        {7.5f, "-8"}, {0.2f, "-0"}, {12.4f, "-12"}, {0.5f, "-1"}, {99.0f, "-99"}, {150.0f, "-150"},
    };
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        game::FloatingText* text = MakeText({0.0f, 2.0f, 0.0f});
        text->UpdateText(body, c.value);
        EXPECT_EQ(text->floatingText->text, c.text) << c.value;
    }
    EXPECT_FALSE(LoggedWarning());
}

// The rise and the fade are per frame: the same count of frames gives the same result at any
// frame time, the first step coming at once.
TEST_F(FloatingTextTest, RisesAndFadesByAFixedStepPerFrame) {
    Untilt();
    // Even at the longer frame time, 20 frames last only 0.67 s, so the text is still alive when
    // it is checked.
    for (const float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        engine::GameObject* body = MakeBody({1.0f, 0.0f, 2.0f});
        game::FloatingText* text = MakeText({1.0f, 2.0f, 2.0f});
        text->UpdateText(body, 5.0f);
        EXPECT_NEAR(text->GetTransform().Position().y, 2.03f, 1e-5f);
        EXPECT_NEAR(text->canvasGroup->Alpha(), 0.985f, 1e-5f) << "opacity starts from 1";

        // Twenty frames plus the step made by UpdateText are 21 steps: the height is 2 + 0.63 and
        // the opacity 1 - 0.315 = 0.685.
        RunFrames(20, dt);
        EXPECT_NEAR(text->GetTransform().Position().y, 2.0f + 0.03f * 21.0f, 1e-4f) << "dt " << dt;
        EXPECT_NEAR(text->canvasGroup->Alpha(), 1.0f - 0.015f * 21.0f, 1e-4f) << "dt " << dt;
        // Removes this round's text, with a frame for it to take effect, before the next frame
        // time is tried.
        engine.Destroy(&text->GetGameObject());
        RunFrames(1, dt);
    }
}

TEST_F(FloatingTextTest, RisesAlongItsOwnTiltedUpAxis) {
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    game::FloatingText* text = MakeText({0.0f, 2.0f, 0.0f});
    text->UpdateText(body, 5.0f);
    RunFrames(2);
    const float before = text->GetTransform().Position().y;
    RunFrames(1);
    const float rise = text->GetTransform().Position().y - before;
    EXPECT_NEAR(rise, 0.03f * text->GetTransform().Up().y, 1e-5f);
    // This holds only while the up axis has a y below about 0.967, so it also proves that the
    // camera really is tilted.
    EXPECT_LT(rise, 0.029f) << "the camera's tilt leans the text's up axis";
}

TEST_F(FloatingTextTest, VanishesWhenTheGameClockReachesOneSecond) {
    Untilt();
    RunFrames(1, 0.25f);
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    game::FloatingText* text = MakeText({0.0f, 2.0f, 0.0f});
    // Unlike the plain pointer, this reference turns empty once the object is destroyed, so it can
    // be tested safely after the text has vanished.
    engine::Ref<engine::GameObject> textObject = &text->GetGameObject();
    text->UpdateText(body, 3.0f);

    // Quarters of a second add up without rounding error, so the clock reaches exactly 1 on the
    // fourth frame and not one frame later.
    RunFrames(3, 0.25f);
    ASSERT_TRUE(textObject) << "0.75 s in";
    EXPECT_NEAR(text->GetTransform().Position().y, 2.0f + 0.03f * 4.0f, 1e-5f);
    RunFrames(1, 0.25f);
    EXPECT_FALSE(textObject) << "1 s in";
}

// Paused frames go on: the text keeps rising and fading, but the clock stands, so it stays
// until the game has resumed and the clock reaches its end.
TEST_F(FloatingTextTest, KeepsRisingWhilePausedAndVanishesOnlyAfterResuming) {
    Untilt();
    RunFrames(1, 0.25f);
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    game::FloatingText* text = MakeText({0.0f, 2.0f, 0.0f});
    engine::Ref<engine::GameObject> textObject = &text->GetGameObject();
    text->UpdateText(body, 3.0f);
    RunFrames(2, 0.25f);

    engine.GetTime().timeScale = 0.0f;
    // With the two frames before and the first step, that makes 203 steps. The opacity would be
    // far below zero by then (1 - 0.015 * 203), so it has to stop at 0.
    RunFrames(200, 0.25f);
    ASSERT_TRUE(textObject);
    EXPECT_NEAR(text->GetTransform().Position().y, 2.0f + 0.03f * 203.0f, 1e-3f);
    EXPECT_EQ(text->canvasGroup->Alpha(), 0.0f) << "faded out, never below nothing";

    engine.GetTime().timeScale = 1.0f;
    // The clock stood at 0.5 s during the pause. This frame brings it to 0.75 s and the next one
    // to 1 s, where the text goes.
    RunFrames(1, 0.25f);
    ASSERT_TRUE(textObject) << "0.75 s of game time in";
    RunFrames(1, 0.25f);
    EXPECT_FALSE(textObject);
}

TEST_F(FloatingTextTest, FollowsItsBodySidewaysAndOutlivesIt) {
    engine::GameObject* body = MakeBody({0.0f, 0.0f, 0.0f});
    game::FloatingText* text = MakeText({0.0f, 2.0f, 0.0f});
    engine::Ref<engine::GameObject> textObject = &text->GetGameObject();
    text->UpdateText(body, 3.0f);

    // All three coordinates change, so that following in x and z can be told apart from keeping
    // the height.
    body->GetTransform().SetPosition({4.0f, 7.0f, -3.0f});
    RunFrames(1);
    engine::Vec3 p = text->GetTransform().Position();
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    // Placed over the body in the frame update, then risen along its tilted up axis.
    EXPECT_NEAR(p.z, -3.0f + 0.03f * text->GetTransform().Up().z, 1e-5f);
    EXPECT_LT(p.y, 2.1f) << "keeps its own height, not the body's";
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(text->GetTransform().Rotation(),
                                  cameraObject->GetTransform().Rotation())),
                1.0f, 1e-6f)
        << "turned the way the camera looks";

    engine.Destroy(body);
    // One frame passes before the position is noted, so the steps that follow are those of a text
    // without a body.
    RunFrames(1);
    const engine::Vec3 orphaned = text->GetTransform().Position();
    RunFrames(5);
    ASSERT_TRUE(textObject);
    p = text->GetTransform().Position();
    EXPECT_GT(p.y, orphaned.y);
    // Only x is compared: with the camera tilted, the climb itself also shifts z.
    EXPECT_NEAR(p.x, orphaned.x, 1e-4f);
    EXPECT_FALSE(LoggedWarning());
}

}  // namespace
