#pragma once

#include <memory>
#include <string>

#include "app/cli/app_options.h"
#include "engine/core/engine.h"

namespace app {

// One run of the game, shared by the headless runner and the window: builds the engine with
// the content and the synthesised sounds, applies the flags, and ends with the quit steps and
// the optional dump.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    // Registers content and sounds, picks the data folder, seeds and asks for the first scene.
    // False with `error` set when the flags name something that does not exist (usage error).
    bool Start(std::string& error);
    engine::Engine& GetEngine() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }
    const std::string& FirstScene() const { return firstScene_; }

    // The application-quit steps, then the dump if one was asked for. False when the dump
    // could not be written.
    bool Finish();

    // The scene to start in when none is named.
    static std::string DefaultScene(engine::Engine& engine);
    // The user's preference folder for the game (created if missing), or empty.
    static std::string DefaultDataDir();

private:
    bool PrepareDataDir(std::string& error);

    AppOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
    std::string firstScene_;
    bool finished_ = false;
};

}  // namespace app
