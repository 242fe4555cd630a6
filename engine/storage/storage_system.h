#pragma once

#include <cstdint>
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
    ~StorageSystem() override;
    StorageSystem(const StorageSystem&) = delete;
    StorageSystem& operator=(const StorageSystem&) = delete;

    // Points the folder at `path` and reloads the preferences stored there.
    void SetDataPath(std::string path);
    DataFolder& Folder() { return folder_; }
    Preferences& Prefs() { return *preferences_; }
    // Puts on disk whatever is held back. Save files and preferences are written whole and
    // durably at every change, so only a write that failed is left: it is tried again. Runs
    // when the app goes to the background, where the OS may end it without another word.
    void Flush();

private:
    Engine& engine_;
    Log& log_;
    uint32_t backgroundToken_ = 0;
    DataFolder folder_;
    std::unique_ptr<Preferences> preferences_;
};

}  // namespace engine
