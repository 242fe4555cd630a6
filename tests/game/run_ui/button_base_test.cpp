/*
 * Runs the same press tests on both button classes, using real pointer events. The fixture nests a
 * button with a punch feedback inside a draggable map on a canvas, and each queued event is
 * followed by one frame that delivers it. Counters for feedback plays, click actions and parent
 * drags then show who reacted and when.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/pointer_event.h"
#include "engine/fx/feedback_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/run_ui/button_base.h"
#include "game/run_ui/button_feel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A draggable parent, like the menu's level map.
class DragCatcher : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(DragCatcher)
    void OnDrag(const engine::PointerEventData&) override { ++drags; }
    // Claims drags and nothing else, so presses are left to the button while a drag that the
    // button does not handle can reach this parent.
    bool Handles(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::Drag;
    }
    int drags = 0;
};

template <typename ButtonType>
class PressButton : public ::testing::Test {
protected:
    PressButton() {
        e.GetLog().SetEcho(false);
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* map = e.CreateObject("Map", &canvas->GetTransform());
        map->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(1080.0f));
        catcher = map->AddComponent<DragCatcher>();
        object = e.CreateObject("Button", &map->GetTransform());
        object->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(200.0f));
        object->AddComponent<engine::Image>();
        feedback = object->AddComponent<engine::FeedbackPlayer>();
        feedback->feedbacks.push_back(engine::ScalePunch{{}, -0.1f, 0.2f});
        button = object->AddComponent<ButtonType>();
        button->scaleDownFeedback = feedback;
        button->onClickEvent.Add([this] { ++actions; });
        e.Frame(kFrame);
        // The screen's centre is the button's centre.
        center = engine::Vec2(540.0f, 960.0f);
    }

    void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 position) {
        e.QueuePointer(engine::PointerEvent{kind, 0, position});
        e.Frame(kFrame);
    }

    engine::Engine e;
    engine::GameObject* object = nullptr;
    engine::FeedbackPlayer* feedback = nullptr;
    ButtonType* button = nullptr;
    DragCatcher* catcher = nullptr;
    engine::Vec2 center{0.0f};
    int actions = 0;
};

using Buttons = ::testing::Types<game::ButtonBase, game::ButtonFeel>;
TYPED_TEST_SUITE(PressButton, Buttons);

// The fixture is a template, so its members depend on the type parameter and must be reached
// through this->.
TYPED_TEST(PressButton, PressesInOnTheWayDownAndActsOnReleaseWherever) {
    using Kind = engine::PointerEvent::Kind;
    this->Pointer(Kind::Down, this->center);
    EXPECT_EQ(this->feedback->PlayCount(), 1);
    EXPECT_EQ(this->actions, 0);
    // The release lands far from the button and still triggers the action once, without playing
    // the feedback again.
    this->Pointer(Kind::Up, engine::Vec2(10.0f, 10.0f));
    EXPECT_EQ(this->actions, 1);
    EXPECT_EQ(this->feedback->PlayCount(), 1);
}

TYPED_TEST(PressButton, WithoutAFeedbackItStillActs) {
    using Kind = engine::PointerEvent::Kind;
    // Only the button's link is cleared; the feedback component stays on the object, so its play
    // count can prove that nothing started it.
    this->button->scaleDownFeedback = nullptr;
    this->Pointer(Kind::Down, this->center);
    this->Pointer(Kind::Up, this->center);
    EXPECT_EQ(this->feedback->PlayCount(), 0);
    EXPECT_EQ(this->actions, 1);
}

TYPED_TEST(PressButton, LeavesDragsToTheParent) {
    using Kind = engine::PointerEvent::Kind;
    this->Pointer(Kind::Down, this->center);
    this->Pointer(Kind::Move, this->center + engine::Vec2(0.0f, 80.0f));
    this->Pointer(Kind::Move, this->center + engine::Vec2(0.0f, 160.0f));
    // The test needs at least one drag to arrive and leaves open how many of the two moves count
    // as one.
    EXPECT_GT(this->catcher->drags, 0);
}

}  // namespace
