#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/null_mixer.h"
#include "engine/core/engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(std::make_unique<NullMixer>()) {
    sources_.reserve(64);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    if (mixer == nullptr) {
        engine_.GetLog().Warning("AudioSystem: no mixer given; keeping the current one");
        return;
    }
    for (AudioSource* s : sources_) {
        if (s->voice_ != 0) {
            mixer_->StopVoice(s->voice_);
        }
        s->ForgetVoice();
    }
    mixer_ = std::move(mixer);
}

void AudioSystem::Advance(float /*deltaTime*/) {
    // Sound runs on real time, whatever the game's time scale.
    mixer_->Advance(engine_.GetTime().unscaledDeltaTime);
    for (AudioSource* s : sources_) {
        s->Sync(*mixer_);
    }
}

}  // namespace engine
