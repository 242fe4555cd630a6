#pragma once

#include <string>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

// One feel effect of a feedback player's bundle. Durations are unscaled seconds.

// Scales the target away from its rest scale and back: rest × (1 + amount × sin(π t)).
// A negative amount presses the target in (a button's press feedback).
struct ScalePunch {
    Ref<GameObject> target;  // absent at initialisation: the player's own object
    float amount = 0.2f;     // fraction of the rest scale at the peak
    float duration = 0.2f;   // seconds
};

// Shakes the main camera's drawn view.
struct CameraShake {
    float amplitude = 0.2f;  // world units at the start, fading to 0
    float duration = 0.2f;   // seconds
};

// A vibration pulse of the device.
struct Haptic {
    float strength = 0.5f;  // 0..1
    float duration = 0.1f;  // seconds
};

// Plays a named sound on the engine's feedback sound player (the game's sound manager);
// nothing when there is none.
struct SoundCue {
    std::string tag;
};

using Feedback = std::variant<ScalePunch, CameraShake, Haptic, SoundCue>;

}  // namespace engine
