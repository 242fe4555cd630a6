#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/cli/app_options.h"
#include "engine/core/engine.h"
#include "engine/storage/folder_lock.h"

namespace app {

// One run of the game, shared by the headless runner and the window: builds the engine with
// the content and the synthesised sounds, applies the flags, and ends with the quit steps and
// the optional dump.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    // Registers content and sounds, picks the data folder, seeds and asks for the first scene.
    // False with `error` set when the flags name something that does not exist (a usage
    // error) or when the game's own data is broken (BrokenGameData: the game cannot start).
    // A seed also swaps in a simulated local clock, so the draws reseeded from its
    // milliseconds repeat too.
    bool Start(std::string& error);
    // One frame of `dt` unscaled seconds; a simulated clock moves on with it first.
    void Frame(float dt);
    // Moves a simulated clock on by `seconds` at once, as if the phone had been put down;
    // false (and nothing moves) on the real clock.
    bool RestClock(double seconds);
    engine::Engine& GetEngine() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }
    const std::string& FirstScene() const { return firstScene_; }
    bool BrokenGameData() const { return brokenGameData_; }
    // The exit status for a failed Start: 1 when the game cannot run (broken data, a data
    // folder in use by another copy), the usage error otherwise.
    int StartFailureStatus() const;

    // The application-quit steps, then the dump if one was asked for. False when the dump
    // could not be written.
    bool Finish();

    // The names of every scene the game can start in, for the help text.
    static std::string SceneNames();
    // The scene to start in when none is named: the tutorial on a first launch, then the
    // tutorial menu, afterwards the menu (see content::LaunchScene).
    static std::string DefaultScene(engine::Engine& engine);
    // The user's preference folder for the game (created if missing), or empty.
    static std::string DefaultDataDir();
    // The instant a seeded session's clock starts at, in milliseconds since the epoch: one
    // fixed morning, moved on by a seed-dependent number of milliseconds so that different
    // seeds see different millisecond parts.
    static int64_t SeededClockStart(int32_t seed);

private:
    bool PrepareDataDir(std::string& error);

    AppOptions options_;
    // Held for the whole session: one running copy per data folder. Declared before the
    // engine so that the engine's last writes happen while it is still held.
    engine::FolderLock folderLock_;
    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
    std::string firstScene_;
    engine::ManualClock* clock_ = nullptr;  // owned by the engine; set for seeded sessions
    int64_t clockStart_ = 0;
    bool brokenGameData_ = false;
    bool folderInUse_ = false;
    double clockSeconds_ = 0.0;
    bool finished_ = false;
};

}  // namespace app
