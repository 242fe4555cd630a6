/*
 * Checks how a camera maps between world, screen and clip space, which camera counts as main, and
 * how a shake affects the view. The mapping tests run over several screen sizes with a tilted
 * camera, and most go there and back or compare two independent routes to the same pixel. Screen
 * points have their origin at the bottom left, and their z is the distance along the camera's
 * forward direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/fx/camera.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct ScreenCase {
    int width;
    int height;
};

// The engine's screen size is set from the parameter before the camera is made. The camera is
// raised, pitched and turned, so that mixing up axes can't go unnoticed as it could with an
// unrotated one.
class CameraScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    CameraScreen() {
        engine.GetLog().SetEcho(false);
        engine.SetScreenSize(GetParam().width, GetParam().height);
        cam = engine.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->GetTransform().SetPosition(Vec3(0.0f, 12.0f, -6.0f));
        cam->GetTransform().SetRotation(Euler(55.0f, 20.0f, 0.0f));
    }
    float W() const { return static_cast<float>(GetParam().width); }
    float H() const { return static_cast<float>(GetParam().height); }

    Engine engine;
    Camera* cam = nullptr;
};

// The orthographic size is half the visible height. At 1080x1920 it is 10 / 1080 * 0.5 * 1920 =
// 8.889, which leaves 5 units on either side of the centre, so points 5 units right and left land
// on x = W and x = 0.
TEST_P(CameraScreen, OrthographicWidthMatchesTheSceneWidth) {
    // The game sizes its camera so that 10 units span the screen's width.
    cam->orthographicSize = 10.0f / W() * 0.5f * H();
    const Transform& t = cam->GetTransform();
    const Vec3 centre = t.Position() + t.Forward() * 20.0f;
    ExpectNear(cam->WorldToScreenPoint(centre), Vec3(W() * 0.5f, H() * 0.5f, 20.0f));
    ExpectNear(cam->WorldToScreenPoint(centre + t.Right() * 5.0f), Vec3(W(), H() * 0.5f, 20.0f));
    ExpectNear(cam->WorldToScreenPoint(centre - t.Right() * 5.0f), Vec3(0.0f, H() * 0.5f, 20.0f));
    ExpectNear(cam->WorldToScreenPoint(centre - t.Up() * cam->orthographicSize),
               Vec3(W() * 0.5f, 0.0f, 20.0f));
}

TEST_P(CameraScreen, ScreenAndWorldRoundTripInBothProjections) {
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        const Vec3 world(3.0f, -1.0f, 7.0f);
        const Vec3 screen = cam->WorldToScreenPoint(world);
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
        // Starts from the screen this time, off centre and at depth 15. The tolerance is wider
        // because the result is in pixels, where a small error in world units is magnified.
        const Vec3 corner(W() * 0.25f, H() * 0.9f, 15.0f);
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(corner)), corner, 1e-2f);
    }
}

TEST_P(CameraScreen, HelpersAgreeWithTheDrawingMatrices) {
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        const Vec3 world(2.0f, 1.0f, 9.0f);
        const Vec4 clip = cam->ProjectionMatrix() * cam->ViewMatrix() * Vec4(world, 1.0f);
        const Vec3 ndc = Vec3(clip) / clip.w;
        const Vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * W(), screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * H(), screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreen,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{750, 1334},
                                           ScreenCase{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { engine.GetLog().SetEcho(false); }
    Camera* Make(const char* name, float depth) {
        auto* c = engine.CreateObject(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    Engine engine;
};

// With a 9:16 screen the half height is 5 * 16 / 9 = 8.8889. Doubling it and multiplying by the
// aspect gives back the 10 units of width.
TEST_F(CameraTest, MatchWidthSizeOnAPortraitPhone) {
    Camera* cam = Make("Main Camera", 0.0f);
    cam->orthographicSize = 10.0f / static_cast<float>(engine.ScreenWidth()) * 0.5f *
                            static_cast<float>(engine.ScreenHeight());
    EXPECT_NEAR(cam->orthographicSize, 8.8889f, 1e-3f);
    EXPECT_NEAR(cam->orthographicSize * 2.0f * cam->Aspect(), 10.0f, 1e-4f);
}

// Equal depths go to the camera made first, so High wins over Tie. A disabled component and an
// inactive object both drop out of the choice, and with no camera left the answer is null.
TEST_F(CameraTest, MainIsTheDeepestEnabledCamera) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera* low = Make("Low", -1.0f);
    Camera* high = Make("High", 2.0f);
    Camera* tie = Make("Tie", 2.0f);
    EXPECT_EQ(Camera::Main(engine), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), tie);
    tie->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), low);
    engine.Destroy(&low->GetGameObject());
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, RaysLeaveThroughTheTappedPixel) {
    Camera* cam = Make("Main Camera", 0.0f);
    cam->GetTransform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
    cam->GetTransform().SetRotation(Euler(90.0f, 0.0f, 0.0f));  // straight down
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        const Vec2 tap(200.0f, 1500.0f);
        const Camera::Ray ray = cam->ScreenPointToRay(tap);
        ASSERT_LT(ray.direction.y, 0.0f);
        // Solves origin.y + t * direction.y = 0 for the point where the ray meets the ground. The
        // assertion above rules out a division by zero and a ray that never comes down.
        const float t = -ray.origin.y / ray.direction.y;
        const Vec3 ground = ray.origin + ray.direction * t;
        const Vec3 back = cam->WorldToScreenPoint(ground);
        EXPECT_NEAR(back.x, tap.x, 0.05f);
        EXPECT_NEAR(back.y, tap.y, 0.05f);
    }
}

TEST_F(CameraTest, ShakeMovesTheDrawnViewOnlyAndFades) {
    Camera* cam = Make("Main Camera", 0.0f);
    const Vec3 home(0.0f, 5.0f, -3.0f);
    cam->GetTransform().SetPosition(home);
    // The strength is 0.5 units and the length 0.3 s, or 18 frames. The first 12 frames fall
    // inside the shake, and 22 in all are past its end.
    cam->Shake(0.5f, 0.3f);
    engine.GetTime().timeScale = 0.0f;  // shakes run on real time
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(1.0f / 60.0f);
        largest = std::max(largest, glm::length(cam->ShakeOffset()));
        // The limit is the strength times the square root of two, the longest offset when two axes
        // each reach 0.5.
        EXPECT_LE(glm::length(cam->ShakeOffset()), 0.5f * 1.4143f);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_EQ(cam->GetTransform().Position(), home);
    EXPECT_NE(cam->ViewPosition(), home);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(cam->ShakeOffset(), Vec3(0.0f));
}

}  // namespace
}  // namespace engine
