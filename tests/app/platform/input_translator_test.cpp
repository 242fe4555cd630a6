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
    void SetUp() override {
        e.GetLog().SetEcho(false);
        e.Scenes().Register("Ui", [this](engine::Engine& en, engine::Scene&) {
            engine::GameObject* canvas = en.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* zone = en.CreateObject("Joystick", &canvas->GetTransform());
            auto* zr = zone->AddComponent<engine::RectTransform>();
            zr->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f, 0.5f));
            zr->SetSizeDelta(engine::Vec2(0.0f));
            engine::GameObject* base = en.CreateObject("Background", &zone->GetTransform());
            base->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(300.0f));
            engine::GameObject* handle = en.CreateObject("Handle", &base->GetTransform());
            handle->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(100.0f));
            stick = zone->AddComponent<engine::Joystick>();
            stick->mode = engine::Joystick::Mode::Fixed;
            engine::GameObject* pause = en.CreateObject("PauseButton", &canvas->GetTransform());
            auto* pr = pause->AddComponent<engine::RectTransform>();
            pr->SetAnchors(engine::Vec2(0.5f, 1.0f), engine::Vec2(0.5f, 1.0f));
            pr->SetAnchoredPosition(engine::Vec2(0.0f, -100.0f));
            pause->AddComponent<engine::Image>();
            pause->AddComponent<engine::Button>()->onClick.Add([this] { ++pauses; });
        });
        e.Scenes().LoadScene("Ui");
        e.Frame(1.0f / 60.0f);
        input.SetScale(540, 960, 1080, 1920);
    }

    void Step() {
        input.Update();
        e.Frame(1.0f / 60.0f);
    }

    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.sym = key;
        return ev;
    }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        return ev;
    }

    engine::Engine e;
    InputTranslator input{e};
    engine::Joystick* stick = nullptr;
    int pauses = 0;
};

TEST_F(InputTranslatorTest, WindowPointsBecomeDrawablePixelsFromTheBottom) {
    const engine::Vec2 p = input.FromWindow(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(p.x, 20.0f);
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
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 720));
    Step();
    EXPECT_TRUE(stick->IsPressed());
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 720));
    Step();
    EXPECT_FALSE(stick->IsPressed());
}

TEST_F(InputTranslatorTest, EscapePressesThePauseButtonOnce) {
    SDL_Event esc = Key(SDLK_ESCAPE, true);
    input.Handle(esc);
    esc.key.repeat = 1;
    input.Handle(esc);
    Step();
    EXPECT_EQ(pauses, 1);
}

}  // namespace
}  // namespace app
