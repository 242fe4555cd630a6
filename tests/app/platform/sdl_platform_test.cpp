/*
 * Hands SDL events straight to SdlPlatform::Handle and checks what reaches the engine's own
 * platform object. The fixture keeps one engine per test and registers counting callbacks on it,
 * while each check builds a short-lived SdlPlatform on top. The engine and its counters therefore
 * outlive the SdlPlatform, and state left on the engine by one case has to be undone before the
 * next.
 */
#include "app/platform/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

namespace app {
namespace {

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The window event field is a Uint8, hence the cast from the enum.
SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    // The driver is chosen here because it must be set before a test body constructs an
    // SdlPlatform.
    SdlPlatformTest() {
        // SDL's silent driver opens on any machine, so the device path runs too.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        e.GetLog().SetEcho(false);
        engine::Platform& p = e.GetPlatform();
        p.OnEnterBackground().Add([this] { ++background; });
        p.OnEnterForeground().Add([this] { ++foreground; });
        p.OnLowMemory().Add([this] { ++lowMemory; });
    }

    engine::Engine e;
    int background = 0;
    int foreground = 0;
    int lowMemory = 0;
};

TEST_F(SdlPlatformTest, FillsInTheDeviceWhileItLivesAndGivesTheHeadlessPlatformBack) {
    {
        // The inner scope ends the platform's life early, so the last check sees the engine after
        // its destructor has run.
        SdlPlatform platform(e);
        EXPECT_NE(e.GetPlatform().Mixer(), nullptr);
        platform.SetScreenSize(0, 960);  // a window shrunk to nothing still has a pixel
        EXPECT_EQ(e.GetPlatform().ScreenWidth(), 1);
        EXPECT_EQ(e.GetPlatform().ScreenHeight(), 960);
    }
    EXPECT_EQ(e.GetPlatform().Mixer(), nullptr);
}

// A sequence of events and how many notifications of each sort it must raise in total.
struct LifecycleCase {
    const char* name;
    std::vector<SDL_Event> events;
    int background;
    int foreground;
    int lowMemory;
};

TEST_F(SdlPlatformTest, WindowAndAppEventsBecomeLifecycleNotifications) {
    // Being away counts once however many events report it. In the second case losing focus and
    // minimising raise one background notification, and restoring raises no foreground one because
    // focus is still missing.
    const LifecycleCase cases[] = {
        {"focus lost and found",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         1,
         1,
         0},
        {"unfocused, then minimised, then restored but still unfocused",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         1,
         0,
         0},
        {"minimised and restored",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         1,
         1,
         0},
        {"the phone sends the app away and back",
         {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND),
          AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
         1,
         1,
         0},
        {"low memory", {AppEvent(SDL_APP_LOWMEMORY)}, 0, 0, 1},
        {"other window events change nothing",
         {WindowEvent(SDL_WINDOWEVENT_EXPOSED), WindowEvent(SDL_WINDOWEVENT_SHOWN),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         0,
         0,
         0},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        background = foreground = lowMemory = 0;
        {
            SdlPlatform platform(e);
            for (const SDL_Event& event : c.events) {
                platform.Handle(event);
            }
        }
        // Read after the platform is destroyed, so a notification raised by its destructor would
        // be counted too.
        EXPECT_EQ(background, c.background);
        EXPECT_EQ(foreground, c.foreground);
        EXPECT_EQ(lowMemory, c.lowMemory);
        e.GetPlatform().EnterForeground();  // the next case starts in front
        // Cleared because the call above can itself raise the foreground callback.
        foreground = 0;
    }
}

}  // namespace
}  // namespace app
