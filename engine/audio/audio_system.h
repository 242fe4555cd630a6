#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine_system.h"

namespace engine {

class AudioSource;
class Engine;

// Connects an engine's audio sources to its mixer: a NullMixer until the front end sets its
// device. Advances the mixer by unscaled frame time and keeps the sources' state in step.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioMixer& Mixer() { return *mixer_; }
    // Sources playing on the old mixer stop.
    void SetMixer(std::unique_ptr<AudioMixer> mixer);

    void Add(AudioSource* source) { sources_.push_back(source); }
    void Remove(AudioSource* source) { std::erase(sources_, source); }
    const std::vector<AudioSource*>& Sources() const { return sources_; }

    void Advance(float deltaTime) override;

private:
    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
