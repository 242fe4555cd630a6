/*
 * Feeds hand-built SDL events to InputTranslator and checks what a small scene with a joystick and
 * a pause button makes of them. Handle takes the events in, and Step passes them on with Update
 * and then runs one engine frame, so the stick and the pause count are read after a Step. Mouse,
 * finger, keys and controller all end up driving the same stick. Positions come as window points
 * or screen fractions and become drawable pixels counted from the bottom. For fingers, the result
 * of Handle tells whether the event was used.
 */
#include "app/platform/input_translator.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// A screen canvas with a fixed joystick in the lower half and a pause button at the top, on a
// high-DPI window: 540 x 960 points drawn as 1080 x 1920 pixels.
class InputTranslatorTest : public ::testing::Test {
protected:
    // The builder given to Register fills in the stick pointer, which is null until the scene has
    // loaded. One frame runs before any input so that the scene is in place.
    void SetUp() override {
        e.GetLog().SetEcho(false);
        e.Scenes().Register("Ui", [this](engine::Engine& en, engine::Scene&) {
            engine::GameObject* canvas = en.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* zone = en.CreateObject("Joystick", &canvas->GetTransform());
            auto* zr = zone->AddComponent<engine::RectTransform>();
            // The anchors span the full width and the lower half, and a zero size delta adds
            // nothing to that area.
            zr->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f, 0.5f));
            zr->SetSizeDelta(engine::Vec2(0.0f));
            engine::GameObject* base = en.CreateObject("Background", &zone->GetTransform());
            // 300 across, so the stick reaches full deflection 150 pixels from the centre.
            base->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(300.0f));
            engine::GameObject* handle = en.CreateObject("Handle", &base->GetTransform());
            handle->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(100.0f));
            stick = zone->AddComponent<engine::Joystick>();
            stick->mode = engine::Joystick::Mode::Fixed;
            engine::GameObject* pause = en.CreateObject("PauseButton", &canvas->GetTransform());
            auto* pr = pause->AddComponent<engine::RectTransform>();
            pr->SetAnchors(engine::Vec2(0.5f, 1.0f), engine::Vec2(0.5f, 1.0f));
            // Counted down from the top edge: 100 of 1920 pixels is the 0.052 used for finger
            // taps.
            pr->SetAnchoredPosition(engine::Vec2(0.0f, -100.0f));
            pause->AddComponent<engine::Image>();
            pause->AddComponent<engine::Button>()->onClick.Add([this] { ++pauses; });
        });
        e.Scenes().LoadScene("Ui");
        e.Frame(1.0f / 60.0f);
        // Two pixels per point on both axes.
        input.SetScale(540, 960, 1080, 1920);
    }

    // Update has to come before the frame, or the frame would run without the events just handled.
    void Step() {
        input.Update();
        e.Frame(1.0f / 60.0f);
    }

    // The event starts zeroed, so repeat is 0 and the key counts as freshly pressed.
    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.sym = key;
        return ev;
    }

    // Takes window points counted from the top. SDL_TOUCH_MOUSEID as the last argument marks a
    // mouse event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        return ev;
    }

    // Takes fractions of the screen from 0 to 1, counted from the top. SDL_MOUSE_TOUCHID as the
    // touch device marks a finger that SDL made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                            SDL_TouchID touch = 1) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = touch;
        ev.tfinger.fingerId = finger;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }

    // The value has to fit a signed 16-bit number, -32768 to 32767.
    static SDL_Event Axis(SDL_GameControllerAxis axis, int value) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = static_cast<Uint8>(axis);
        ev.caxis.value = static_cast<Sint16>(value);
        return ev;
    }

    static SDL_Event Pad(SDL_GameControllerButton button) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = static_cast<Uint8>(button);
        return ev;
    }

    engine::Engine e;
    // Holds on to the engine above, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    InputTranslator input{e};
    engine::Joystick* stick = nullptr;
    int pauses = 0;
};

TEST_F(InputTranslatorTest, WindowPointsBecomeDrawablePixelsFromTheBottom) {
    const engine::Vec2 p = input.FromWindow(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(p.x, 20.0f);
    // 20 points from the top are 40 pixels, which leaves 1880 from the bottom.
    EXPECT_FLOAT_EQ(p.y, 1920.0f - 40.0f);
}

TEST_F(InputTranslatorTest, KeysHoldTheStickAndReleasingAllLetsGo) {
    input.Handle(Key(SDLK_d, true));
    Step();
    ASSERT_TRUE(stick->IsPressed());
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-3f);

    input.Handle(Key(SDLK_UP, true));
    Step();
    // Right and up together keep length 1, so each part is 1 / sqrt(2).
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3f);

    input.Handle(Key(SDLK_d, false));
    Step();
    EXPECT_TRUE(stick->IsPressed());  // W/up still held
    input.Handle(Key(SDLK_UP, false));
    Step();
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(stick->Direction(), engine::Vec2(0.0f));
}

TEST_F(InputTranslatorTest, TheMouseIsAFingerButTouchEchoesAreIgnored) {
    // The stick's base sits at the centre of the lower half: 270 x 720 in window points.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 720, SDL_TOUCH_MOUSEID));
    Step();
    EXPECT_FALSE(stick->IsPressed());
    // The same press from a real mouse. 270 x 720 points are 540 x 1440 pixels from the top, or
    // 480 from the bottom, the middle of the lower 960.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 720));
    Step();
    EXPECT_TRUE(stick->IsPressed());
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 720));
    Step();
    EXPECT_FALSE(stick->IsPressed());
}

// Finger positions are fractions of the screen; the stick's base sits at 0.5, 0.75 and the
// pause button at 0.5, 0.052 of the 1080 x 1920 drawable behind a 540 x 960 point window.
TEST_F(InputTranslatorTest, TheFirstFingerDrivesTheStickAndOthersWaitUntilItLifts) {
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f)));
    Step();
    ASSERT_TRUE(stick->IsPressed());
    // A second finger taps the pause button: nothing, down or up.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.052f)));
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 8, 0.5f, 0.052f)));
    Step();
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(stick->IsPressed());
    // The first finger moves to the right edge of the base: full right, in drawable pixels.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERMOTION, 7, (540.0f + 150.0f) / 1080.0f, 0.75f)));
    Step();
    // The finger is at 690 pixels, 150 right of the centre at 540, which is the full radius of the
    // base.
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-3f);
    EXPECT_NEAR(stick->Direction().y, 0.0f, 1e-3f);
    // Another finger held down while the first lifts is still ignored after it.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.052f)));
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f)));
    // Finger 9 went down while 7 was still held, so its lift must not click the button either.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 9, 0.5f, 0.052f)));
    Step();
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(pauses, 0);
    // Now a new first finger taps the button.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.052f)));
    // Down and up both arrive before the next Step: a tap shorter than a frame still has to click.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 9, 0.5f, 0.052f)));
    Step();
    EXPECT_EQ(pauses, 1);
}

TEST_F(InputTranslatorTest, TouchEchoesOfTheMouseAndMouseEchoesOfTouchAreIgnored) {
    // SDL's finger made from a mouse, then the mouse made from a finger.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.75f, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 720, SDL_TOUCH_MOUSEID)));
    Step();
    EXPECT_FALSE(stick->IsPressed());
    // One real touch is one press, whatever echoes follow it.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.052f)));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 50, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 3, 0.5f, 0.052f)));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 50, SDL_TOUCH_MOUSEID));
    Step();
    // The echoed mouse press and release would have made this 2.
    EXPECT_EQ(pauses, 1);
}

TEST_F(InputTranslatorTest, LosingFocusLiftsTheFinger) {
    input.Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.75f));
    Step();
    ASSERT_TRUE(stick->IsPressed());
    // Drops the held finger without an SDL_FINGERUP from SDL.
    input.ReleaseAll();
    Step();
    EXPECT_FALSE(stick->IsPressed());
    // Its late lift is no new input.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 4, 0.5f, 0.75f)));
}

TEST_F(InputTranslatorTest, TheControllersStickSteersAsFarAsItIsPushed) {
    struct Case {
        const char* name;
        int x;
        int y;
        engine::Vec2 stick;
        bool pressed;
    };
    // 16384 of 32767 is about 0.5, so a half push reads as half. The corner (1, 1) has length 1.41
    // and is scaled back to 0.7071 each, with y turned to count upwards. 3000 is about 0.09 and
    // falls in the dead zone.
    const Case cases[] = {
        {"half right", 16384, 0, {0.5f, 0.0f}, true},
        {"pushed up (SDL counts y down)", 0, -32768, {0.0f, 1.0f}, true},
        {"into the corner, kept on the rim", 32767, 32767, {0.7071f, -0.7071f}, true},
        {"resting drift is no push", 3000, -3000, {0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x));
        // Both axes are sent in each case, because the value of an axis stays until its next
        // event.
        input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y));
        Step();
        EXPECT_EQ(stick->IsPressed(), c.pressed);
        EXPECT_NEAR(stick->Direction().x, c.stick.x, 0.01f);
        EXPECT_NEAR(stick->Direction().y, c.stick.y, 0.01f);
    }
    // A held key wins over the stick; letting everything go lifts the pointer.
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input.Handle(Key(SDLK_a, true));
    Step();
    EXPECT_NEAR(stick->Direction().x, -1.0f, 0.01f);
    // The axis is still at 32767 and no centring event follows, so ReleaseAll must forget it along
    // with the key.
    input.ReleaseAll();
    Step();
    EXPECT_FALSE(stick->IsPressed());
}

TEST_F(InputTranslatorTest, StartPausesAndAConfirmsTheShownButton) {
    EXPECT_TRUE(input.Handle(Pad(SDL_CONTROLLER_BUTTON_START)));
    Step();
    EXPECT_EQ(pauses, 1);
    // Nothing to confirm yet: A does nothing.
    EXPECT_TRUE(input.Handle(Pad(SDL_CONTROLLER_BUTTON_A)));
    // The pause button is on screen, yet A must not press it; the last check of the test would
    // catch that.
    Step();
    int nexts = 0;
    engine::GameObject* canvas = e.ActiveScene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* next = e.CreateObject("NextButton", &canvas->GetTransform());
    next->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(200.0f));
    next->AddComponent<engine::Image>();
    // Captures a local by reference, which works because the frames that can click this button run
    // inside this test.
    next->AddComponent<engine::Button>()->onClick.Add([&] { ++nexts; });
    Step();
    input.Handle(Pad(SDL_CONTROLLER_BUTTON_A));
    Step();
    EXPECT_EQ(nexts, 1);
    // A hidden button must no longer answer to A.
    next->SetActive(false);
    input.Handle(Pad(SDL_CONTROLLER_BUTTON_A));
    Step();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(pauses, 1);
}

TEST_F(InputTranslatorTest, EscapeAndThePhonesBackKeyPressThePauseButtonOnce) {
    int expected = 0;
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(k);
        SDL_Event key = Key(k, true);
        input.Handle(key);
        // Marks the second event as the auto-repeat of a key held down, which must not press the
        // button again.
        key.key.repeat = 1;
        input.Handle(key);
        Step();
        // The count carries over between the two keys, so each must add exactly one.
        EXPECT_EQ(pauses, ++expected);
    }
}

}  // namespace
}  // namespace app
