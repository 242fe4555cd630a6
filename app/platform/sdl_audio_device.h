#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/software_mixer.h"
#include "engine/core/audio_mixer.h"

namespace engine {
class Log;
}

namespace app {

// The engine's mixer on a real SDL audio device: a software mixer guarded by the device lock
// and drained from the audio callback, so voices move with the samples actually played.
class SdlAudioDevice final : public engine::AudioMixer {
public:
    // None when there is no usable device; the game then runs silent.
    static std::unique_ptr<SdlAudioDevice> Open(engine::Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip,
                               const engine::VoiceSettings& settings, double startSeconds) override;
    void StopVoice(engine::VoiceId voice) override;
    void PauseVoice(engine::VoiceId voice, bool paused) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetPitch(engine::VoiceId voice, float pitch) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsVoiceActive(engine::VoiceId voice) const override;
    double VoicePosition(engine::VoiceId voice) const override;
    // Pauses the device itself: the callback stops, so no voice moves on.
    void Suspend(bool suspended) override;
    // Whether SDL reports the device as playing.
    bool DevicePlaying() const;

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    // Holds the device lock for a scope.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID d) : device_(d) { SDL_LockAudioDevice(device_); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    engine::SoftwareMixer mixer_;
    bool ownsSubsystem_ = false;
};

}  // namespace app
