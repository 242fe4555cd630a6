#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/render/icon_canvas.h"
#include "app/render/icon_library.h"
#include "content/content_registry.h"
#include "content/levels/level_start.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_frame.h"
#include "engine/render/ui_render_extractor.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCell = 96;

// Where the arrow picture's tip lies, as (u, v) in 0..1 with v up: the covered pixel farthest
// from the centre.
engine::Vec2 ArrowTipInPicture() {
    IconCanvas canvas(kCell);
    EXPECT_TRUE(IconLibrary::Paint("arrow", canvas));
    std::vector<uint8_t> pixels(static_cast<size_t>(kCell * kCell * 4));
    canvas.CopyTo(pixels, kCell * 4);
    engine::Vec2 tip(0.5f);
    float farthest = 0.0f;
    for (int row = 0; row < kCell; ++row) {
        for (int col = 0; col < kCell; ++col) {
            if (pixels[static_cast<size_t>((row * kCell + col) * 4 + 3)] < 128) {
                continue;
            }
            // Rows run from the top.
            const engine::Vec2 uv((static_cast<float>(col) + 0.5f) / kCell,
                                  1.0f - (static_cast<float>(row) + 0.5f) / kCell);
            const float d = glm::length(uv - engine::Vec2(0.5f));
            if (d > farthest) {
                farthest = d;
                tip = uv;
            }
        }
    }
    return tip;
}

struct StickCase {
    const char* name;
    engine::Vec2 push;  // screen axes, x right, y up
};

class DirectionCursor : public ::testing::TestWithParam<StickCase> {};

// The stick's cursor is the "arrow" picture turned by the joystick handler; the screen shows
// the picture's tip where the rect's corners put it. Held along a direction, the arrow the
// player sees points that way.
TEST_P(DirectionCursor, PointsWhereTheStickIsHeld) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.SetClock(std::make_unique<engine::ManualClock>(0));
    content::RegisterContent(e);
    content::LevelStart::NameLevel(e, "Level1");
    e.Scenes().LoadScene("Level1");
    e.Frame(kFrame);
    e.Frame(kFrame);

    const engine::Vec2 thumb(540.0f, 420.0f);
    const engine::Vec2 push = GetParam().push;
    e.QueuePointer({engine::PointerEvent::Kind::Down, 0, thumb});
    e.Frame(kFrame);
    e.QueuePointer({engine::PointerEvent::Kind::Move, 0, thumb + push * 150.0f});
    for (int i = 0; i < 3; ++i) {
        e.Frame(kFrame);
    }

    engine::RenderFrame frame;
    engine::UiRenderExtractor::Extract(e, frame);
    const engine::RenderUiItem* cursor = nullptr;
    for (const engine::RenderUiItem& item : frame.Ui()) {
        if (item.kind == engine::RenderUiKind::Image && item.sprite == "arrow") {
            cursor = &item;
        }
    }
    ASSERT_NE(cursor, nullptr) << "no arrow drawn while the stick is held";

    const engine::Vec2 tip = ArrowTipInPicture();
    const engine::Vec3 origin = cursor->corners[0];
    const engine::Vec3 across = cursor->corners[3] - cursor->corners[0];
    const engine::Vec3 upward = cursor->corners[1] - cursor->corners[0];
    const engine::Vec3 centre = origin + 0.5f * across + 0.5f * upward;
    const engine::Vec3 onScreen = origin + tip.x * across + tip.y * upward;
    const engine::Vec2 pointing = glm::normalize(engine::Vec2(onScreen - centre));
    EXPECT_GT(glm::dot(pointing, glm::normalize(push)), std::cos(glm::radians(10.0f)))
        << "the arrow points along (" << pointing.x << ", " << pointing.y << ")";
}

// The thumb is down but has not moved: there is no direction to show, so no arrow is drawn.
TEST(DirectionCursorAtRest, ShowsNoArrowBeforeTheThumbMoves) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.SetClock(std::make_unique<engine::ManualClock>(0));
    content::RegisterContent(e);
    content::LevelStart::NameLevel(e, "Level1");
    e.Scenes().LoadScene("Level1");
    e.Frame(kFrame);
    e.QueuePointer({engine::PointerEvent::Kind::Down, 0, engine::Vec2(540.0f, 420.0f)});
    for (int i = 0; i < 3; ++i) {
        e.Frame(kFrame);
    }
    engine::RenderFrame frame;
    engine::UiRenderExtractor::Extract(e, frame);
    bool base = false;
    for (const engine::RenderUiItem& item : frame.Ui()) {
        EXPECT_NE(item.sprite, "arrow");
        base = base || item.sprite == "joystick_base";
    }
    EXPECT_TRUE(base) << "the stick's base is not drawn under the thumb";
}

INSTANTIATE_TEST_SUITE_P(HeldStick, DirectionCursor,
                         ::testing::Values(StickCase{"Right", {1.0f, 0.0f}},
                                           StickCase{"Up", {0.0f, 1.0f}},
                                           StickCase{"Left", {-1.0f, 0.0f}},
                                           StickCase{"DownRight", {0.7071f, -0.7071f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
