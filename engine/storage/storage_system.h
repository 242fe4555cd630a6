#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
    // Replaces the whole file at `path` atomically and durably. A write that fails (after the
    // file store's warning) is held in memory, so what the player earned is not lost with it:
    // the next write of the same file replaces it, and Flush tries it again.
    bool WriteFile(const std::string& path, std::string_view text);
    // Files whose last write failed and waits to be tried again.
    size_t HeldWrites() const { return held_.size(); }
    // The text held for `path`, newer than the file; none when its last write went through.
    const std::string* HeldText(std::string_view path) const;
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
    std::map<std::string, std::string, std::less<>> held_;
};

}  // namespace engine
