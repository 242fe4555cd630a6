#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"

namespace engine {

class Engine;

// The engine's persistent data folder and stored preferences. The app sets the folder at
// start-up; until then both live in memory only.
class StorageSystem final : public EngineSystem {
public:
    explicit StorageSystem(Engine& engine);

    // Points the folder at `path` and reloads the preferences stored there.
    void SetDataPath(std::string path);
    DataFolder& Folder() { return folder_; }
    Preferences& Prefs() { return *preferences_; }

private:
    Log& log_;
    DataFolder folder_;
    std::unique_ptr<Preferences> preferences_;
};

}  // namespace engine
