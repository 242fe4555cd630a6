/*
 * Checks Letterbox::Fit, which picks the part of a window the game is played on, and the effect of
 * that choice on the level's HUD. The first half compares the area with worked examples. The
 * second lays the real level scene out on the fitted size and compares the share its HUD takes
 * with that on a 1080 x 1920 portrait screen.
 */
#include "app/platform/letterbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content_registry.h"
#include "content/levels/level_start.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

struct WindowCase {
    const char* name;
    int width;
    int height;
    Letterbox::Area expected;
};

class LetterboxFit : public ::testing::TestWithParam<WindowCase> {};

// Wider than 9:16 the play area is the tallest 9:16 rectangle, centred; as narrow or narrower
// the window is used whole.
TEST_P(LetterboxFit, KeepsANineBySixteenAreaCentredInWideWindows) {
    const WindowCase& c = GetParam();
    const Letterbox::Area a = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(a.x, c.expected.x);
    EXPECT_EQ(a.y, c.expected.y);
    EXPECT_EQ(a.width, c.expected.width);
    EXPECT_EQ(a.height, c.expected.height);
    EXPECT_GE(a.x, 0);
    // An empty window still gets an area of 1 x 1, hence the lower limit of 1.
    EXPECT_LE(a.x + a.width, std::max(c.width, 1));
    EXPECT_LE(a.y + a.height, std::max(c.height, 1));
}

// Fractions are cut off. For 1920 x 1080 the width is 1080 * 9 / 16 = 607.5, so 607, and the left
// edge is (1920 - 607) / 2 = 656.5, so 656.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(WindowCase{"Portrait", 1080, 1920, {0, 0, 1080, 1920}},
                                           WindowCase{"TallPhone", 1080, 2400, {0, 0, 1080, 2400}},
                                           WindowCase{"Landscape", 1920, 1080, {656, 0, 607, 1080}},
                                           WindowCase{"Square", 1000, 1000, {219, 0, 562, 1000}},
                                           WindowCase{
                                               "SlightlyWide", 1100, 1920, {10, 0, 1080, 1920}},
                                           WindowCase{"Empty", 0, 0, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The HUD's share of the play area, by the top bar and the stick's zone.
struct HudShare {
    float topBarHeight = 0.0f;
    float topBarWidth = 0.0f;
    float stickZoneHeight = 0.0f;
};

// Builds a new engine for each size, sets the screen size before the scene loads, and divides the
// measured pixels by that size to get shares. A missing element is reported and leaves its share
// at 0. ADD_FAILURE is used because the ASSERT macros need a function that returns void.
HudShare LevelHudOn(int screenWidth, int screenHeight) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.SetClock(std::make_unique<engine::ManualClock>(0));
    e.GetPlatform().SetScreenSize(screenWidth, screenHeight);
    content::RegisterContent(e);
    content::LevelStart::NameLevel(e, "Level1");
    e.Scenes().LoadScene("Level1");
    e.Frame(1.0f / 60.0f);
    e.Frame(1.0f / 60.0f);
    auto& ui = e.GetSystem<engine::UISystem>();
    HudShare share;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    if (engine::GameObject* bar = ui.FindElement("TopBar")) {
        const engine::Rect r = bar->GetComponent<engine::RectTransform>()->GetWorldRect();
        share.topBarHeight = r.Height() / h;
        share.topBarWidth = r.Width() / w;
        // Half a pixel of slack for rounding in the layout.
        EXPECT_GE(r.Min().x, -0.5f);
        EXPECT_LE(r.Max().x, w + 0.5f);
        EXPECT_LE(r.Max().y, h + 0.5f);
    } else {
        ADD_FAILURE() << "no top bar";
    }
    if (engine::GameObject* zone = ui.FindElement("Joystick")) {
        share.stickZoneHeight =
            zone->GetComponent<engine::RectTransform>()->GetWorldRect().Height() / h;
    } else {
        ADD_FAILURE() << "no stick zone";
    }
    return share;
}

// A landscape window plays on its letterboxed area: laid out on it, the HUD takes the same
// share of the play area as on a portrait phone, and never more.
TEST(LetterboxLayout, TheHudCoversNoMoreOfTheAreaThanInPortrait) {
    const HudShare portrait = LevelHudOn(1080, 1920);
    // Stops here if the bar was not found, as the comparisons below would have nothing to measure
    // against.
    ASSERT_GT(portrait.topBarHeight, 0.0f);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1440}, std::pair{800, 800},
                               std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Letterbox::Area area = Letterbox::Fit(w, h);
        // Only the size of the area matters here; its offset in the window does not change the
        // layout.
        const HudShare share = LevelHudOn(area.width, area.height);
        // 0.002 of a 1080 pixel high area is about 2 pixels, enough for widths cut to whole
        // pixels, such as 607 for 607.5.
        EXPECT_LE(share.topBarHeight, portrait.topBarHeight + 0.002f);
        EXPECT_LE(share.stickZoneHeight, portrait.stickZoneHeight + 0.002f);
        EXPECT_NEAR(share.topBarWidth, portrait.topBarWidth, 0.01f);
    }
}

}  // namespace
}  // namespace app
