#pragma once

#include <vector>

#include "engine/audio/null_mixer.h"
#include "engine/core/audio_mixer.h"
#include "engine/core/engine_system.h"
#include "engine/core/event.h"

namespace engine {

class AudioSource;
class Engine;

// Connects an engine's audio sources to the platform's sound device, or to a NullMixer of its
// own while there is none. Advances the mixer by unscaled frame time and keeps the sources'
// state in step. When the platform's device changes, sources playing on the old one stop.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioMixer& Mixer();

    void Add(AudioSource* source) { sources_.push_back(source); }
    void Remove(AudioSource* source) { std::erase(sources_, source); }
    const std::vector<AudioSource*>& Sources() const { return sources_; }

    void Advance(float deltaTime) override;

private:
    void StopAll();

    Engine& engine_;
    NullMixer headless_;
    Event::Token mixerChanging_ = 0;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
