#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays one clip on the engine's mixer. Playback runs on real (unscaled) time: pausing the game
// does not pause sounds. Changes to volume, pitch and loop reach a playing voice in the same
// frame's advance phase.
class AudioSource : public Component {
public:
    ONETHUMB_COMPONENT(AudioSource)

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; a clip lasts Length() / pitch seconds
    bool loop = false;
    // Plays when the source becomes active and enabled, if it has a clip by then.
    bool playOnAwake = true;
    // Seconds into the clip; kept up to date by the audio system, 0 when stopped.
    float time = 0.0f;

    // The library's clip of that name; an unknown name leaves no clip (and is logged once).
    void SetClip(std::string_view name);

    // From the start, or on from where a pause left off. Restarts a playing clip.
    void Play();
    void Pause();
    // Goes on after Pause; nothing otherwise.
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && IsVoiceActive(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    friend class AudioSystem;

    bool IsVoiceActive() const;
    VoiceSettings Settings() const { return {volume, pitch, loop}; }
    // Pushes changed settings and reads the position back; forgets a voice that ended.
    void Sync(AudioMixer& mixer);
    void ForgetVoice();

    VoiceId voice_ = 0;
    bool paused_ = false;
    VoiceSettings pushed_;
    bool warnedNoClip_ = false;
};

}  // namespace engine
