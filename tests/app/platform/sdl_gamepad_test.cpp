// Haptic pulses without a device that can rumble are dropped, and bad pulses never reach one.
#include "app/platform/sdl_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace app {
namespace {

TEST(SdlGamepadTest, PulsesGoNowhereWithoutADeviceThatCanRumble) {
    engine::Log log;
    log.SetEcho(false);
    SdlGamepad gamepad(log);
    if (gamepad.CanRumble()) {
        GTEST_SKIP() << "this machine has a rumble device";
    }
    EXPECT_FALSE(gamepad.Pulse(0.5f, 0.1f));
    // A controller leaving that was never opened changes nothing.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    gamepad.Handle(removed);
    EXPECT_FALSE(gamepad.CanRumble());
}

TEST(SdlGamepadTest, NonsensePulsesAreRefusedBeforeAnyDevice) {
    engine::Log log;
    log.SetEcho(false);
    SdlGamepad gamepad(log);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [strength, seconds] :
         {std::pair{0.0f, 0.2f}, std::pair{0.5f, 0.0f}, std::pair{nan, 0.2f}, std::pair{0.5f, nan},
          std::pair{-1.0f, 0.2f}}) {
        EXPECT_FALSE(gamepad.Pulse(strength, seconds)) << strength << " " << seconds;
    }
}

}  // namespace
}  // namespace app
