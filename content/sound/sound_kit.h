#pragma once

#include <string>
#include <string_view>

#include "engine/fx/feedback.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class UIManager;
}

namespace content {

// The game's sounds as the scenes bind them: the audio manager every scene brings (the first
// one stays for the whole run of the application), the sound tags, and small helpers that hang
// a sound on a button, an animation event, a feedback bundle or a panel.
class SoundKit {
public:
    // Effects.
    static constexpr std::string_view kShot = "shot";
    static constexpr std::string_view kHit = "hit";
    static constexpr std::string_view kEnemyDeath = "explosion";
    static constexpr std::string_view kHurt = "hurt";
    static constexpr std::string_view kGate = "gate";
    static constexpr std::string_view kLevelUp = "levelup";
    static constexpr std::string_view kSkill = "skill";
    static constexpr std::string_view kButton = "button";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kVictory = "victory";
    static constexpr std::string_view kDefeat = "defeat";
    // Music.
    static constexpr std::string_view kMenuMusic = "music_menu";

    // Messages the bound objects answer with a sound.
    static constexpr std::string_view kGateOpeningMessage = "GateOpening";
    static constexpr std::string_view kHurtMessage = "Hurt";

    // The object holding the audio manager and the feel manager, made in the active scene.
    static void AddAudioManager(engine::Engine& e);
    // The scene's music track; a level plays its theme's.
    static void AddSceneMusic(engine::Engine& e, std::string_view musicTag);
    static std::string MusicForTheme(std::string_view theme);

    static void PlayOnClick(engine::GameObject& go, std::string_view tag);
    static void PlayOnMessage(engine::GameObject& go, std::string_view message,
                              std::string_view tag);
    static void PlayOnShow(engine::GameObject& go, std::string_view tag);
    // The level-up jingle whenever the run's experience bar fills.
    static void PlayOnLevelUp(game::UIManager& ui);
    static engine::SoundCue Cue(std::string_view tag) { return {std::string(tag)}; }
};

}  // namespace content
