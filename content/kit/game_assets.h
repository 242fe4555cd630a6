#pragma once

#include <memory>
#include <string>

#include "content/kit/game_data.h"
#include "engine/core/engine_system.h"
#include "game/progress/item_repo.h"
#include "game/services/data_transfer.h"

namespace engine {
class Engine;
}

namespace content {

// The game's authored assets, one set per engine (so per application): the checked data of
// the data folder, the item assets with their repository, and the single transfer record that
// every scene loader of the menu and of the runs points at. Everything here outlives every
// scene, which is what the raw item pointers in rewards and the loaders' references rely on.
class GameAssets final : public engine::EngineSystem {
public:
    explicit GameAssets(engine::Engine& engine);

    // The engine's assets, loaded from the shipped data folder at the first call.
    static GameAssets& Of(engine::Engine& engine);

    // Loads `dir` once; later calls are refused with a warning, since scenes and templates
    // keep pointers into the data. A fault is logged as a warning and kept as the start-up
    // error; the assets then stay empty.
    bool Load(const std::string& dir);
    bool Loaded() const { return loaded_; }
    // Empty, or the one message that must stop the start-up.
    const std::string& StartupError() const { return startupError_; }

    const GameData& Data() const { return data_; }
    game::DataTransfer& Transfer() { return transfer_; }
    game::ItemRepo& Items() { return repo_; }

private:
    engine::Engine& engine_;
    bool attempted_ = false;
    std::string dir_;  // the folder of the one load
    bool loaded_ = false;
    std::string startupError_;
    GameData data_;
    game::DataTransfer transfer_;
    game::ItemRepo repo_;
};

}  // namespace content
