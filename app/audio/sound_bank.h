#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {
class Engine;
}

namespace app {

// The game's sounds, made in code at start-up and registered in the engine's AudioLibrary
// under the names the content uses: "shot", "hit", "explosion", "coin", "levelup", "gate",
// "button" and "music" (a seamless loop).
class SoundBank {
public:
    static void RegisterAll(engine::Engine& engine);
    // One clip by name; none for a name the bank does not make.
    static std::shared_ptr<const engine::AudioClip> Make(std::string_view name);
};

}  // namespace app
