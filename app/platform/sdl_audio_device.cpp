/*
 * Plays the engine's voices through an SDL audio device. SDL calls Callback from its audio thread
 * to fill each buffer from mixer_, while the voice methods change the same mixer under a Lock on
 * the device, so the two never touch it at once. Open returns null when there is no sound, and the
 * reason goes to the log.
 */
#include "app/platform/sdl_audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "engine/core/log.h"

namespace app {

namespace {

// ALSA writes its complaints about a machine without sound straight to stderr; the probe's
// outcome is logged in one line below, so that noise is kept out of the terminal while the
// device is probed.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed first, so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old stderr was saved, since it could not be brought back
        // otherwise. The extra descriptor can be closed afterwards because dup2 made its own.
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            // Flushed before the switch back, so anything buffered during the probe goes to
            // /dev/null too.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(engine::Log& log) {
    // An optional, so that reset() can bring stderr back before the outcome is logged.
    std::optional<QuietStderr> quiet;
    quiet.emplace();
    // Created before the device opens, because its address is the callback's userdata. On a failed
    // return its destructor undoes whatever was started.
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            quiet.reset();
            log.Info(std::string("No audio device (") + SDL_GetError() + "): running silent");
            return nullptr;
        }
        // Set only if the subsystem was started here; one already running is left on for its other
        // users.
        d->ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // Rate and channel count may differ from the request and are read back from `have`. The sample
    // format may not, as Callback writes floats.
    d->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (d->device_ == 0) {
        quiet.reset();
        log.Info(std::string("No audio device (") + SDL_GetError() + "): running silent");
        return nullptr;
    }
    quiet.reset();
    // Stored before unpausing: the device opens paused, so the callback first runs with both
    // values in place.
    d->rate_ = have.freq;
    d->channels_ = have.channels;
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closed first, so that the callback has stopped before the mixer is destroyed.
        SDL_CloseAudioDevice(device_);
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // Bytes to samples: 1024 stereo frames are 8192 bytes, or 2048 floats.
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(bytes) / sizeof(float));
    // SDL holds the device lock around the callback.
    d->mixer_.Mix(out, d->channels_, d->rate_);
}

engine::VoiceId SdlAudioDevice::StartVoice(std::shared_ptr<const engine::AudioClip> clip,
                                           const engine::VoiceSettings& settings,
                                           double startSeconds) {
    Lock lock(device_);
    return mixer_.StartVoice(std::move(clip), settings, startSeconds);
}

void SdlAudioDevice::StopVoice(engine::VoiceId voice) {
    Lock lock(device_);
    mixer_.StopVoice(voice);
}

void SdlAudioDevice::Suspend(bool suspended) {
    suspended_ = suspended;
    // SDL does not run the callback while paused, so nothing is mixed until the device resumes.
    SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

bool SdlAudioDevice::DevicePlaying() const {
    // Asks SDL for the device's real state rather than trusting suspended_.
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudioDevice::PauseVoice(engine::VoiceId voice, bool paused) {
    Lock lock(device_);
    mixer_.PauseVoice(voice, paused);
}

void SdlAudioDevice::SetVolume(engine::VoiceId voice, float volume) {
    Lock lock(device_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudioDevice::SetPitch(engine::VoiceId voice, float pitch) {
    Lock lock(device_);
    mixer_.SetPitch(voice, pitch);
}

void SdlAudioDevice::SetLoop(engine::VoiceId voice, bool loop) {
    Lock lock(device_);
    mixer_.SetLoop(voice, loop);
}

// Queries lock as well, since the audio thread may be mixing at that moment.
bool SdlAudioDevice::IsVoiceActive(engine::VoiceId voice) const {
    Lock lock(device_);
    return mixer_.IsVoiceActive(voice);
}

double SdlAudioDevice::VoicePosition(engine::VoiceId voice) const {
    Lock lock(device_);
    return mixer_.VoicePosition(voice);
}

}  // namespace app
