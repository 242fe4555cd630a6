/*
 * Checks how far a map panel and a scroll area can travel, and that a second input manager gives
 * way to the first. Each test registers a small scene in code, loads it and runs a frame before
 * looking at anything. The map tests call Open first, then Drag, then read the result with Where;
 * both Open and Drag end with a frame, so the bounds have been applied by then.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/map_drag.h"
#include "game/menu_ui/menu_input_manager.h"
#include "game/menu_ui/scroll_bounder.h"

namespace {

// A 2000 x 2400 map panel on a screen canvas of a screen 1080 wide and `height` high.
class MapDragTest : public ::testing::Test {
protected:
    // Must come first in a test, as map and drag are null until the scene is built. The screen
    // size is set before loading because the map's start position depends on it.
    void Open(int height) {
        e.GetLog().SetEcho(false);
        e.SetScreenSize(1080, height);
        e.Scenes().Register("Menu", [this](engine::Engine& en, engine::Scene&) {
            engine::GameObject* canvas = en.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            map = en.CreateObject("Map", &canvas->GetTransform());
            map->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(2000, 2400));
            // The image makes the panel a target for pointer events; without it a drag would hit
            // nothing.
            map->AddComponent<engine::Image>()->raycastTarget = true;
            drag = map->AddComponent<game::MapDrag>();
        });
        e.Scenes().LoadScene("Menu");
        e.Frame(0.02f);
    }
    // A drag from the middle of the screen by `by` pixels, in steps.
    void Drag(engine::Vec2 by) {
        // The middle only for a height of 1000.
        const engine::Vec2 start(540.0f, 500.0f);
        e.QueuePointer({engine::PointerEvent::Kind::Down, 0, start});
        // Four equal moves, so 900 pixels go in steps of 225, and the last one ends exactly where
        // the finger lifts. All events are queued and handled within one frame.
        for (int i = 1; i <= 4; ++i) {
            e.QueuePointer({engine::PointerEvent::Kind::Move, 0, start + by * (i / 4.0f)});
        }
        e.QueuePointer({engine::PointerEvent::Kind::Up, 0, start + by});
        e.Frame(0.02f);
    }
    engine::Vec3 Where() { return map->GetTransform().Position(); }

    engine::Engine e;
    engine::GameObject* map = nullptr;
    game::MapDrag* drag = nullptr;
};

TEST_F(MapDragTest, StartsAtSixtyPercentOfTheHeight) {
    // 60 percent of 1000 is 600, and half the width of 1080 is 540.
    Open(1000);
    EXPECT_FLOAT_EQ(Where().y, 600.0f);
    EXPECT_FLOAT_EQ(Where().x, 540.0f);
}

// The drag distance in pixels and the absolute position expected afterwards.
struct DragCase {
    engine::Vec2 by;
    engine::Vec2 lands;
};

class MapDragClamp : public MapDragTest, public ::testing::WithParamInterface<DragCase> {};

// With h = 1000 the pivot stays within y [420, 620] and x [0, 1080]; a drag beyond ends on
// the bound once the frame is over, one within the range moves the map with the finger.
TEST_P(MapDragClamp, EndsWithinTheBounds) {
    Open(1000);
    Drag(GetParam().by);
    EXPECT_FLOAT_EQ(Where().x, GetParam().lands.x);
    EXPECT_FLOAT_EQ(Where().y, GetParam().lands.y);
}

// Every drag starts from (540, 600). Up 900 would reach 1500 and stops at 620; left 2000 would
// reach -1460 and stops at 0. The fourth case shows that the axes are limited separately: x stops
// at 1080 while y still moves by 10.
INSTANTIATE_TEST_SUITE_P(Drags, MapDragClamp,
                         ::testing::Values(DragCase{{0.0f, 900.0f}, {540.0f, 620.0f}},
                                           DragCase{{0.0f, -900.0f}, {540.0f, 420.0f}},
                                           DragCase{{-2000.0f, 0.0f}, {0.0f, 600.0f}},
                                           DragCase{{2000.0f, 10.0f}, {1080.0f, 610.0f}},
                                           DragCase{{-100.0f, -100.0f}, {440.0f, 500.0f}}));

// The content of a scroll area stays between -32 and 850 local units.
TEST(ScrollBounderTest, KeepsTheContentWithinItsTravel) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    engine::RectTransform* rect = nullptr;
    e.Scenes().Register("Menu", [&rect](engine::Engine& en, engine::Scene&) {
        engine::GameObject* canvas = en.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* content = en.CreateObject("Content", &canvas->GetTransform());
        rect = content->AddComponent<engine::RectTransform>();
        content->AddComponent<game::ScrollBounder>();
    });
    e.Scenes().LoadScene("Menu");
    e.Frame(0.02f);
    // One value below the range, one above and one inside: they end at -32, 850 and 300. The x of
    // 12 must survive, since only the height is bounded.
    for (float y : {-500.0f, 2000.0f, 300.0f}) {
        rect->SetLocalPosition(engine::Vec2(12.0f, y));
        e.Frame(0.02f);
        EXPECT_FLOAT_EQ(rect->LocalPosition().y, std::clamp(y, -32.0f, 850.0f)) << y;
        EXPECT_FLOAT_EQ(rect->LocalPosition().x, 12.0f);
    }
}

// One touch-state holder per engine: a second one goes with its object.
TEST(MenuInputManagerTest, SecondOneRemovesItself) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    game::MenuInputManager* first = nullptr;
    // A Ref turns empty when its object is destroyed, which the last check relies on; a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> second;
    e.Scenes().Register("Menu", [&](engine::Engine& en, engine::Scene&) {
        // Created first, so this one becomes the instance.
        first = en.CreateObject("Input")->AddComponent<game::MenuInputManager>();
        engine::GameObject* another = en.CreateObject("Input2");
        another->AddComponent<game::MenuInputManager>();
        second = another;
    });
    e.Scenes().LoadScene("Menu");
    e.Frame(0.02f);
    EXPECT_EQ(game::MenuInputManager::Instance(e), first);
    EXPECT_TRUE(first->GetIsTouchStart());
    EXPECT_FALSE(second);
}

}  // namespace
