/*
 * Checks that an orthographic camera is sized so a given scene width fills the screen's width,
 * that it follows a change of screen size, and that the component supplies a camera when the
 * object lacks one. The tests set the screen size, step a frame and read the camera's size.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/camera.h"
#include "game/run/match_width.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(MatchWidth, SizesTheCameraSoTheSceneWidthSpansTheScreen) {
    struct Case {
        int width;
        int height;
        float sceneWidth;
        float expectedSize;
    };
    // The size is half the visible height: scene width times screen height over screen width,
    // halved. For 1080 x 1920 and width 10 that is 10 x 1920 / 1080 / 2 = 8.8889.
    const std::vector<Case> cases = {
        {1080, 1920, 10.0f, 8.8888889f},
        {1920, 1080, 10.0f, 2.8125f},
        {1080, 2400, 12.0f, 13.333333f},
        {1000, 1000, 6.0f, 3.0f},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        e.GetLog().SetEcho(false);
        e.SetScreenSize(c.width, c.height);
        engine::GameObject* cameraObject = e.CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        auto* match = cameraObject->AddComponent<game::MatchWidth>();
        match->sceneWidth = c.sceneWidth;
        e.Frame(kFrame);
        EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-4f)
            << c.width << " x " << c.height << ", width " << c.sceneWidth;
    }
}

TEST(MatchWidth, FollowsAScreenThatChangesSize) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    engine::GameObject* cameraObject = e.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The scene width keeps its default. At 1440 x 1920 the result of 6.6667 corresponds to a
    // width of 10.
    cameraObject->AddComponent<game::MatchWidth>();
    e.Frame(kFrame);
    EXPECT_NEAR(camera->orthographicSize, 8.8888889f, 1e-4f);
    e.SetScreenSize(1440, 1920);
    e.Frame(kFrame);
    EXPECT_NEAR(camera->orthographicSize, 6.6666667f, 1e-4f);
}

TEST(MatchWidth, BringsItsOwnCameraWhenTheObjectHasNone) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    engine::GameObject* cameraObject = e.CreateObject("Camera");
    cameraObject->AddComponent<game::MatchWidth>();
    e.Frame(kFrame);
    // Looked up after the frame, because the test never adds a camera itself.
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, 8.8888889f, 1e-4f);
}

}  // namespace
