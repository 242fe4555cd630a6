#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class Engine;
}

namespace content {

// The game's sounds, made in code and registered in the engine's AudioLibrary under the names
// the content uses. Registering costs nothing: each clip knows its length at once and is
// synthesised the first time a sound device is to play it, so headless runs never make one.
// Effects: "shot", "hit", "explosion", "hurt", "coin", "levelup", "skill", "gate", "button",
// "victory", "defeat". Music loops: "music_menu" and one per world, "music_meadow",
// "music_desert", "music_frost", "music_lava", "music_void".
class SoundBank {
public:
    static void RegisterAll(engine::Engine& engine);
    // One clip by name, made at once; none for a name the bank does not make.
    static std::shared_ptr<const engine::AudioClip> Make(std::string_view name);
    static std::vector<std::string_view> Names();
};

}  // namespace content
