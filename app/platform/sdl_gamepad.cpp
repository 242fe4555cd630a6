/*
 * Keeps at most one controller and one haptic device open, and plays rumble pulses on the latter.
 * Device events given to Handle open a controller when none is held and close it when it leaves.
 * Opening one swaps the haptic device for the controller's own if that can rumble; closing one
 * drops the haptic device and searches for another.
 */
#include "app/platform/sdl_gamepad.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace app {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

}  // namespace

SdlGamepad::SdlGamepad(engine::Log& log) : log_(log) {
    if (SDL_WasInit(kSubsystems) != kSubsystems) {
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            log_.Info(std::string("No controllers or rumble (") + SDL_GetError() + ")");
            return;
        }
        ownsSubsystems_ = true;
    }
    // Controllers already plugged in arrive as device-added events on the first poll.
    OpenHaptic();
}

SdlGamepad::~SdlGamepad() {
    CloseHaptic();
    CloseController();
    if (ownsSubsystems_) {
        SDL_QuitSubSystem(kSubsystems);
    }
}

void SdlGamepad::Handle(const SDL_Event& event) {
    // `which` is a device index on arrival but an instance id on removal, so only the removal is
    // compared with controllerId_.
    if (event.type == SDL_CONTROLLERDEVICEADDED && controller_ == nullptr) {
        OpenController(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ != nullptr &&
               event.cdevice.which == controllerId_) {
        CloseController();
        OpenHaptic();
    }
}

bool SdlGamepad::Pulse(float strength, float seconds) {
    // The negated comparisons turn away NaN as well as zero and negatives. Longer pulses are
    // capped: 0.25 s gives 250 ms, 8 s gives 5000 ms.
    if (haptic_ == nullptr || !(strength > 0.0f) || !(seconds > 0.0f)) {
        return false;
    }
    const auto ms = static_cast<Uint32>(std::min(seconds, 5.0f) * 1000.0f);
    return SDL_HapticRumblePlay(haptic_, std::min(strength, 1.0f), ms) == 0;
}

void SdlGamepad::OpenController(int joystickIndex) {
    controller_ = SDL_GameControllerOpen(joystickIndex);
    if (controller_ == nullptr) {
        return;
    }
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    const char* name = SDL_GameControllerName(controller_);
    log_.Info(std::string("Controller: ") + (name != nullptr ? name : "unnamed"));
    // The controller in the player's hands is the one to rumble.
    SDL_Haptic* pad = SDL_HapticOpenFromJoystick(SDL_GameControllerGetJoystick(controller_));
    // The device in use is given up only after the controller's own has passed rumble setup; if
    // that fails, the earlier one stays.
    if (pad != nullptr && SDL_HapticRumbleInit(pad) == 0) {
        CloseHaptic();
        haptic_ = pad;
    } else if (pad != nullptr) {
        SDL_HapticClose(pad);
    }
}

void SdlGamepad::CloseController() {
    if (controller_ == nullptr) {
        return;
    }
    // The haptic device may have been opened from this controller's joystick, so it is closed
    // first.
    CloseHaptic();
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
}

void SdlGamepad::OpenHaptic() {
    if (haptic_ != nullptr) {
        return;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h != nullptr && SDL_HapticRumbleSupported(h) == SDL_TRUE &&
            SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            return;
        }
        if (h != nullptr) {
            SDL_HapticClose(h);
        }
    }
}

void SdlGamepad::CloseHaptic() {
    if (haptic_ != nullptr) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

}  // namespace app
