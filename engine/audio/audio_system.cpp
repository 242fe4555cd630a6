/*
 * Routes sources to the platform's mixer, or to the silent one while there is none, and keeps them
 * in step each frame.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    sources_.reserve(64);
    // The callback captures this, so the destructor has to remove it.
    mixerChanging_ = engine_.GetPlatform().OnMixerChanging().Add([this] { StopAll(); });
}

AudioSystem::~AudioSystem() {
    engine_.GetPlatform().OnMixerChanging().Remove(mixerChanging_);
}

AudioMixer& AudioSystem::Mixer() {
    AudioMixer* device = engine_.GetPlatform().Mixer();
    return device != nullptr ? *device : headless_;
}

// Voice ids belong to the mixer that issued them, so every source drops its own.
void AudioSystem::StopAll() {
    AudioMixer& mixer = Mixer();
    for (AudioSource* s : sources_) {
        if (s->voice_ != 0) {
            mixer.StopVoice(s->voice_);
        }
        s->ForgetVoice();
    }
}

void AudioSystem::Advance(float /*deltaTime*/) {
    // Sound runs on real time, whatever the game's time scale.
    AudioMixer& mixer = Mixer();
    // Runs before the syncs, so sources read this frame's positions and endings.
    mixer.Advance(engine_.GetTime().unscaledDeltaTime);
    for (AudioSource* s : sources_) {
        s->Sync(mixer);
    }
}

}  // namespace engine
