#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/feedback_sound_player.h"
#include "game/sound/sound.h"

namespace engine {
class Engine;
}

namespace game {

// The game's one registry of named sounds: short effects and music tracks. The first one made
// while the application runs keeps itself across scene loads; the copies later scenes bring
// remove themselves. Muting changes only the sources' volumes, so muted sounds go on playing
// silently.
class AudioManager : public engine::Component, public engine::FeedbackSoundPlayer {
public:
    ONETHUMB_COMPONENT(AudioManager)

    // Scene data.
    std::vector<Sound> sounds;
    std::vector<Sound> musics;

    // The live manager of this engine; none when no scene brought one.
    static AudioManager* Instance(engine::Engine& engine);

    void Play(std::string_view soundTag);
    void Pause(std::string_view soundTag);
    // Seconds of the sound's clip; 0 (with the warning) for an unknown tag.
    float GetSoundLength(std::string_view soundTag);
    void EnableSounds();
    void DisableSounds();
    void EnableMusics();
    void DisableMusics();

    // Whether the tag names one of the music tracks (and no effect).
    bool IsMusic(std::string_view soundTag) const;
    // Pauses every music track but the one with this tag.
    void PauseMusicsExcept(std::string_view soundTag);
    const std::vector<Sound>& AllSounds() const { return allSounds; }
    // Plays of the sound `Play` would pick for the tag; 0 for an unknown tag.
    int PlayCount(std::string_view soundTag) const;

    void PlayFeedbackSound(std::string_view tag) override { Play(tag); }

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    void SetupSounds();
    // Index into allSounds; -1 when no sound has the tag.
    int Find(std::string_view soundTag) const;
    void WarnMissing(std::string_view soundTag);
    static void SetVolumes(std::vector<Sound>& group, bool enabled);

    // Every effect, then every music track, in array order: the list searched by tag. Copies
    // that share the clips and sources of the two arrays.
    std::vector<Sound> allSounds;
    // How often each entry of allSounds was played, for dumps and tests.
    std::vector<int> playCounts_;
    bool isInstance_ = false;
};

}  // namespace game
