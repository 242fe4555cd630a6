#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// A playing instance of a clip on a mixer. 0 is none; a stale id (its voice ended and the slot
// was reused) reads as inactive.
using VoiceId = uint32_t;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; 2 plays an octave up in half the time
    bool loop = false;
};

// What the engine needs of a sound device. The front end implements it over its audio device
// and hands it to the platform; headless runs use the audio system's NullMixer. Called from the
// main thread only.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // Starts `clip` at `startSeconds` into it. 0 when no voice is free.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                               double startSeconds) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void PauseVoice(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // False once the voice was stopped or a non-looping voice ran off the clip's end.
    virtual bool IsVoiceActive(VoiceId voice) const = 0;
    // Seconds into the clip (at pitch 1); 0 for an inactive voice.
    virtual double VoicePosition(VoiceId voice) const = 0;
    // Once per frame with unscaled seconds. A device that keeps time by the samples it plays
    // ignores it.
    virtual void Advance(float /*unscaledDeltaTime*/) {}
    // Silences the device while the app is in the background; every voice keeps its place
    // and goes on from there once resumed. A mixer without a device only records it.
    virtual void Suspend(bool suspended) { suspended_ = suspended; }
    bool Suspended() const { return suspended_; }

protected:
    bool suspended_ = false;
};

}  // namespace engine
