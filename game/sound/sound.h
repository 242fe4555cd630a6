#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

// One named sound of the audio manager, authored in the scene data.
struct Sound {
    std::string tag;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // 0.1..3
    bool loop = false;
    // Made by the audio manager at its set-up.
    engine::Ref<engine::AudioSource> source;
};

}  // namespace game
