/*
 * Drives a Joystick with pointer events and checks the input it reports, where its handle stands
 * and when it calls its listener. The fixture builds a touch zone with a base and a handle, and a
 * StickListener that records what the stick reads during each callback. Most tests choose Fixed
 * mode and run a frame before pressing, so that offsets are measured from a base that stays put.
 * Events are sent through the fixture's helpers or through the engine's queue, which a frame then
 * handles.
 */
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "engine/ui/joystick_listener.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

// Notes what the joystick reads at each notification.
class StickListener : public Component, public JoystickListener {
public:
    ONETHUMB_COMPONENT(StickListener)
    StickListener(Journal& journal, Joystick*& stick) : journal_(journal), stick_(stick) {}
    void OnJoystickDown() override {
        journal_.push_back("listener:down");
        // Read inside the callback, since a look after the event could not tell whether the input
        // was set before or after the call.
        inputAtDown = stick_->Direction();
    }
    void OnJoystickUp() override {
        journal_.push_back("listener:up");
        inputAtUp = stick_->Direction();
        handleAtUp = stick_->handle->AnchoredPosition();
    }
    // A stick axis stays within -1 to 1, so -9 shows that a callback never came and cannot pass
    // for a real zero.
    Vec2 inputAtDown{-9.0f};
    Vec2 inputAtUp{-9.0f};
    Vec2 handleAtUp{-9.0f};

private:
    Journal& journal_;
    // Bound to the fixture's own pointer, which must outlive the listener and be set before the
    // first callback.
    Joystick*& stick_;
};

// The lower half of the screen is the touch zone; the 300-unit base sits in its middle, so at
// full scale the base's centre is at pixel (540, 480) and its radius 150 pixels.
class UiJoystick : public UiFixture {
protected:
    static constexpr Vec2 kBaseCentre{540.0f, 480.0f};

    UiJoystick() {
        zone = Element("Zone", canvasObject,
                       {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.5f}, .size = {0.0f, 0.0f}},
                       false);
        // The base and the handle exist before the Joystick is added, so it can find them by these
        // names.
        base = Element("Background", zone, {.size = {300.0f, 300.0f}});
        handleObject = Element("Handle", base, {.size = {100.0f, 100.0f}});
        stick = zone->AddComponent<Joystick>();
        // The listener sits on the canvas object, not the zone, so it stays active when a test
        // switches the zone off.
        listener = canvasObject->AddComponent<StickListener>(journal, stick);
        stick->SetListener(listener);
    }

    Vec2 HandlePosition() const { return stick->handle->AnchoredPosition(); }

    GameObject* zone = nullptr;
    GameObject* base = nullptr;
    GameObject* handleObject = nullptr;
    Joystick* stick = nullptr;
    StickListener* listener = nullptr;
};

TEST_F(UiJoystick, FindsItsPartsByName) {
    EXPECT_EQ(stick->background.Get(), base->GetComponent<RectTransform>());
    EXPECT_EQ(stick->handle.Get(), handleObject->GetComponent<RectTransform>());
}

// Input is the offset divided by the 150-pixel radius and limited to length 1. The handle stands
// at that input times radius times handleRange, in canvas units.
struct DragCase {
    const char* name;
    Vec2 offset;  // pixels from the base's centre
    float deadZone;
    float handleRange;
    Vec2 input;
    Vec2 handle;
};

class UiJoystickDrag : public UiJoystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UiJoystickDrag, InputIsTheOffsetInBaseRadii) {
    const DragCase& c = GetParam();
    // Without Fixed mode the base would jump under the press, and the offset from kBaseCentre
    // would mean nothing.
    stick->mode = Joystick::Mode::Fixed;
    stick->deadZone = c.deadZone;
    stick->handleRange = c.handleRange;
    engine.Frame(kFrame);
    ASSERT_TRUE(base->ActiveSelf());
    // Pressing the exact centre gives no input, so what is read below comes from the move.
    Down(kBaseCentre);
    MoveTo(kBaseCentre + c.offset);
    EXPECT_NEAR(stick->Horizontal(), c.input.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.input.y, 1e-4f);
    EXPECT_NEAR(HandlePosition().x, c.handle.x, 1e-2f);
    EXPECT_NEAR(HandlePosition().y, c.handle.y, 1e-2f);
}

// UpLeft gives -45 / 150 = -0.3 and 60 / 150 = 0.4. The diagonal has length 1.414 in radii and is
// scaled back to 1, hence 0.70711 on both axes and a handle at 106.066. An offset of 30 is exactly
// the 0.2 dead zone and still reads zero, while beyond it the input is not rescaled. With
// handleRange 0.5 the handle stops at 75 although the input reaches 1.
INSTANTIATE_TEST_SUITE_P(
    Offsets, UiJoystickDrag,
    ::testing::Values(
        DragCase{"HalfRight", {75.0f, 0.0f}, 0.2f, 1.0f, {0.5f, 0.0f}, {75.0f, 0.0f}},
        DragCase{"UpLeft", {-45.0f, 60.0f}, 0.2f, 1.0f, {-0.3f, 0.4f}, {-45.0f, 60.0f}},
        DragCase{"FullDown", {0.0f, -150.0f}, 0.2f, 1.0f, {0.0f, -1.0f}, {0.0f, -150.0f}},
        DragCase{"PastTheRimClamps", {300.0f, 0.0f}, 0.2f, 1.0f, {1.0f, 0.0f}, {150.0f, 0.0f}},
        DragCase{"DiagonalPastTheRim",
                 {150.0f, 150.0f},
                 0.0f,
                 1.0f,
                 {0.70711f, 0.70711f},
                 {106.066f, 106.066f}},
        DragCase{"OnTheDeadZoneEdge", {30.0f, 0.0f}, 0.2f, 1.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
        DragCase{"InsideTheDeadZone", {20.0f, 20.0f}, 0.2f, 1.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
        // No drag threshold: a 3-pixel move already steers.
        DragCase{"TinyMove", {3.0f, 0.0f}, 0.0f, 1.0f, {0.02f, 0.0f}, {3.0f, 0.0f}},
        DragCase{"ShortHandleRange", {300.0f, 0.0f}, 0.0f, 0.5f, {1.0f, 0.0f}, {75.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

TEST_F(UiJoystick, InputIsMeasuredInCanvasUnitsOnAScaledScreen) {
    engine.SetScreenSize(540, 960);
    stick->mode = Joystick::Mode::Fixed;
    engine.Frame(kFrame);
    const Vec2 centre = stick->background->GetWorldRect().Center();
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.0f, 1e-3f);
    Down(centre + Vec2(37.5f, 0.0f));  // 75 canvas units: half a radius
    // The press alone sets the input; no move is needed.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

// The mode is left at its default here, which hides the base until a press.
TEST_F(UiJoystick, FloatingBaseAppearsUnderTheThumbAndHidesOnRelease) {
    engine.Frame(kFrame);
    EXPECT_FALSE(base->ActiveSelf());

    Down({200.0f, 300.0f});
    EXPECT_TRUE(base->ActiveSelf());
    const Vec2 centre = stick->background->GetWorldRect().Center();
    EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    // The base was centred on the press, so the offset starts at zero wherever the thumb lands.
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));

    MoveTo({260.0f, 300.0f});
    // 60 pixels from the new centre over a radius of 150 gives 0.4.
    EXPECT_NEAR(stick->Horizontal(), 0.4f, 1e-4f);
    EXPECT_NEAR(HandlePosition().x, 60.0f, 1e-3f);

    Up({260.0f, 300.0f});
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(HandlePosition(), Vec2(0.0f));

    Down({200.0f, 1500.0f});  // above the zone
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_FALSE(base->ActiveSelf());
}

TEST_F(UiJoystick, DownComesAfterTheInputIsSetAndUpAfterItIsCleared) {
    stick->mode = Joystick::Mode::Fixed;
    engine.Frame(kFrame);
    // Through the engine's queue, as the keyboard and the bot drive it.
    engine.QueuePointer({PointerEvent::Kind::Down, 0, kBaseCentre + Vec2(75.0f, 0.0f)});
    engine.Frame(kFrame);
    EXPECT_EQ(listener->inputAtDown, Vec2(0.5f, 0.0f));
    engine.QueuePointer({PointerEvent::Kind::Move, 0, kBaseCentre + Vec2(0.0f, 150.0f)});
    engine.Frame(kFrame);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
    // Released at full deflection, so the zeros read in the callback can only come from clearing
    // the stick first.
    engine.QueuePointer({PointerEvent::Kind::Up, 0, kBaseCentre + Vec2(0.0f, 150.0f)});
    engine.Frame(kFrame);
    EXPECT_EQ(listener->inputAtUp, Vec2(0.0f));
    EXPECT_EQ(listener->handleAtUp, Vec2(0.0f));
    // The move between press and release calls nothing on the listener.
    EXPECT_EQ(journal, (Journal{"listener:down", "listener:up"}));
}

TEST_F(UiJoystick, OnePointerDrivesItAndSwitchingOffDropsThePress) {
    stick->mode = Joystick::Mode::Fixed;
    engine.Frame(kFrame);
    // Pointer 1 takes the stick at 75 / 150 = 0.5. Had pointer 2 taken over, its move would read
    // -1 and its release would end the press.
    Down(kBaseCentre + Vec2(75.0f, 0.0f), 1);
    Down(kBaseCentre + Vec2(-75.0f, 0.0f), 2);
    MoveTo(kBaseCentre + Vec2(-150.0f, 0.0f), 2);
    Up(kBaseCentre + Vec2(-150.0f, 0.0f), 2);
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);

    zone->SetActive(false);  // as the handler does for a skill choice
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    zone->SetActive(true);
    // Pointer 1 was never lifted, but the press was dropped with the zone, so its move and release
    // no longer steer.
    MoveTo(kBaseCentre + Vec2(150.0f, 0.0f), 1);
    Up(kBaseCentre + Vec2(150.0f, 0.0f), 1);
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    // Switching the zone off clears the input without calling OnJoystickUp, so a listener cannot
    // count on an up for each down.
    EXPECT_EQ(journal, (Journal{"listener:down"}));
}

TEST_F(UiJoystick, ListenerGoneIsNotCalled) {
    // SetListener is not called to clear it, so the joystick itself has to notice that its
    // listener is gone.
    engine.Destroy(listener);
    engine.Frame(kFrame);
    Down(kBaseCentre, 1);
    // The press still lands: only the gone listener hears nothing.
    EXPECT_TRUE(stick->IsPressed());
    Up(kBaseCentre, 1);
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
