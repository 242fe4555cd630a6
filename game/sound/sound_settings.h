#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class AudioManager;

// The player's music and sound switches, kept in the stored preferences so a relaunch starts
// the way the player left it. Each key holds the float 1 when muted and 0 when not; an absent
// key means on.
class SoundSettings {
public:
    static constexpr std::string_view kMusicMutedKey = "MusicMuted";
    static constexpr std::string_view kSoundMutedKey = "SoundMuted";

    static bool MusicMuted(engine::Engine& engine);
    static bool SoundsMuted(engine::Engine& engine);
    // Stores the switch and mutes or restores the live audio manager's group, if there is one.
    static void SetMusicMuted(engine::Engine& engine, bool muted);
    static void SetSoundsMuted(engine::Engine& engine, bool muted);
    // Mutes the manager's groups the stored switches ask for.
    static void Apply(AudioManager& manager);
};

}  // namespace game
