#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/core/audio_mixer.h"

namespace engine {

// A fixed table of voices mixed in software. A device front end guards one with a lock and
// calls Mix from its audio callback; playback positions then move with the samples mixed.
// NullMixer moves them with frame time instead.
class SoftwareMixer : public AudioMixer {
public:
    static constexpr int kMaxVoices = 32;

    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                       double startSeconds) override;
    void StopVoice(VoiceId voice) override;
    void PauseVoice(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsVoiceActive(VoiceId voice) const override;
    double VoicePosition(VoiceId voice) const override;

    // Writes `out.size() / channels` frames at `outputRate`, the same sample on every channel,
    // summed over the playing voices and clamped to -1..1, and moves the voices on.
    void Mix(std::span<float> out, int channels, int outputRate);
    int ActiveVoiceCount() const;
    void StopAll();

protected:
    // Moves every playing voice on by `seconds`, except those started since the last move:
    // their time begins now.
    void AdvanceBy(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0;  // in clip samples
        uint32_t generation = 0;
        bool active = false;
        bool paused = false;
        bool fresh = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves a voice on by `samples` clip samples; ends it past the end unless it loops.
    static void Step(Voice& v, double samples);

    std::array<Voice, kMaxVoices> voices_;
};

}  // namespace engine
