#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine_system.h"

namespace engine {

class Engine;

// The named clips of one engine (`engine.GetSystem<AudioLibrary>()`). Content adds the
// synthesised sounds at start-up; sources find them by name.
class AudioLibrary : public EngineSystem {
public:
    explicit AudioLibrary(Engine& engine);

    // Replaces a clip of the same name.
    void Add(std::shared_ptr<const AudioClip> clip);
    // None for an unknown name, which is logged the first time it is asked for.
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    bool Contains(std::string_view name) const;
    int Count() const { return static_cast<int>(clips_.size()); }

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
