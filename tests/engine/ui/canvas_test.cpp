/*
 * Checks the canvas's scale factor and the conversion between screen pixels and canvas units that
 * follows from it. The parameterised test sets a screen and a match value and reads the scale and
 * size back. The other tests use the scale through raycasts and pointer events, running a frame
 * after each resize before they rely on the new scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// The expected size is the screen divided by the scale, so the two values must agree in a new
// case.
struct ScaleCase {
    int width;
    int height;
    float match;
    float scale;
    Vec2 size;
};

class UiCanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UiCanvasScaling, MatchesTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    engine.SetScreenSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.05f);
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.05f);
}

// Match 0 takes the width ratio and match 1 the height ratio: for 1080 x 2400 that is 1, or 2400 /
// 1920 = 1.25 and a width of 1080 / 1.25 = 864. At 0.5 the ratios 1.3333 and 1 give sqrt(1.3333) =
// 1.1547.
INSTANTIATE_TEST_SUITE_P(
    Screens, UiCanvasScaling,
    ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f, {1080.0f, 1920.0f}},
                      ScaleCase{540, 960, 0.0f, 0.5f, {1080.0f, 1920.0f}},
                      // A taller phone keeps the width, gains height.
                      ScaleCase{1080, 2400, 0.0f, 1.0f, {1080.0f, 2400.0f}},
                      ScaleCase{1080, 2400, 1.0f, 1.25f, {864.0f, 1920.0f}},
                      ScaleCase{720, 1280, 1.0f, 2.0f / 3.0f, {1080.0f, 1920.0f}},
                      // Half-way blends in log space.
                      ScaleCase{1440, 1920, 0.5f, 1.1547f, {1247.08f, 1662.77f}}));

using UiCanvas = UiFixture;

TEST_F(UiCanvas, HitTestingFollowsTheScreenSize) {
    engine.SetScreenSize(540, 960);
    engine.Frame(kFrame);
    GameObject* corner = Element("Corner", canvasObject,
                                 {.anchorMin = {1.0f, 1.0f},
                                  .anchorMax = {1.0f, 1.0f},
                                  .pivot = {1.0f, 1.0f},
                                  .size = {100.0f, 100.0f}});
    // 100 canvas units are 50 pixels at this scale.
    EXPECT_EQ(Ui().Raycast({515.0f, 935.0f}), corner);
    // The corner element covers x from 490 to 540 and y from 910 to 960, so this point and the
    // next each miss by 5 pixels on one axis.
    EXPECT_EQ(Ui().Raycast({485.0f, 935.0f}), nullptr);
    EXPECT_EQ(Ui().Raycast({515.0f, 905.0f}), nullptr);

    engine.SetScreenSize(1080, 1920);
    engine.Frame(kFrame);
    // At full scale the element starts at x 980 and y 1820, so the old hit point is now empty.
    EXPECT_EQ(Ui().Raycast({515.0f, 935.0f}), nullptr);
    EXPECT_EQ(Ui().Raycast({1030.0f, 1870.0f}), corner);
    EXPECT_EQ(Ui().Raycast({975.0f, 1870.0f}), nullptr);
}

TEST_F(UiCanvas, PointerDataCarriesCanvasUnits) {
    engine.SetScreenSize(540, 960);
    engine.Frame(kFrame);
    GameObject* full =
        Element("Full", canvasObject,
                {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}});
    Probe* probe = AddProbe(full);
    Down({54.0f, 96.0f});
    ASSERT_EQ(probe->received.size(), 1u);
    EXPECT_NEAR(probe->received[0].canvasPosition.x, 108.0f, 1e-3f);
    EXPECT_NEAR(probe->received[0].canvasPosition.y, 192.0f, 1e-3f);
    // The raw position stays in pixels; the canvas position is that divided by the scale, 54 / 0.5
    // = 108.
    EXPECT_EQ(probe->received[0].position, Vec2(54.0f, 96.0f));
}

TEST_F(UiCanvas, WorldCanvasesAreNotHitTested) {
    GameObject* bar = engine.CreateObject("Bar");
    auto* c = bar->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    // With this order and its place over the tested point, the bar would win the raycast if world
    // canvases took part.
    c->sortingOrder = 10;
    bar->GetTransform().SetPosition(Vec3(540.0f, 960.0f, 0.0f));
    GameObject* fill = Element("Fill", bar, {.size = {2000.0f, 2000.0f}});
    AddProbe(fill);
    GameObject* below = Element("Below", canvasObject, {.size = {200.0f, 200.0f}});
    EXPECT_EQ(Ui().Raycast({540.0f, 960.0f}), below);
}

}  // namespace
