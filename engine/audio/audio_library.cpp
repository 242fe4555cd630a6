/*
 * Keeps one engine's clips by name and shares them out, so a replaced clip lives on for sources
 * that still hold it.
 */
#include "engine/audio/audio_library.h"

#include "engine/core/engine.h"

namespace engine {

AudioLibrary::AudioLibrary(Engine& engine) : engine_(engine) {}

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr) {
        engine_.GetLog().Warning("AudioLibrary: cannot add a missing clip");
        return;
    }
    // Copied first, because the name belongs to the clip that is moved from next.
    std::string name = clip->Name();
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    // Remembers the name so that repeated lookups do not flood the log.
    if (reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        engine_.GetLog().Warning("Unknown audio clip '" + std::string(name) + "'");
    }
    return nullptr;
}

bool AudioLibrary::Contains(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

}  // namespace engine
