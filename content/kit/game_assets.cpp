/*
 * Loads the data folder at most once per engine and hands out the result. Of triggers the load on
 * first use; Load fills a local GameData and moves it into the member only on success, then
 * derives the item repository and the transfer record from it.
 */
#include "content/kit/game_assets.h"

#include "content/kit/data_loader.h"
#include "engine/core/engine.h"

namespace content {

GameAssets::GameAssets(engine::Engine& engine) : engine_(engine) {}

GameAssets& GameAssets::Of(engine::Engine& engine) {
    GameAssets& assets = engine.GetSystem<GameAssets>();
    if (!assets.attempted_) {
        assets.Load(DataLoader::DefaultDir());
    }
    return assets;
}

bool GameAssets::Load(const std::string& dir) {
    if (attempted_ && dir == dir_) {
        return loaded_;  // read and checked once; every user takes that result
    }
    if (attempted_) {
        engine_.GetLog().Warning("The game's data is loaded already; '" + dir + "' is ignored");
        return loaded_;
    }
    // Set before reading, so a failed load also counts as the one attempt: Of does not retry it.
    attempted_ = true;
    dir_ = dir;
    GameData data;
    std::string error;
    if (!DataLoader::Load(dir, data, error)) {
        startupError_ = "Bad game data, the game cannot start: " + error;
        engine_.GetLog().Warning(startupError_);
        return false;
    }
    data_ = std::move(data);
    for (const auto& item : data_.items) {
        // The repository gets raw pointers; data_ keeps the ownership, so its items must not be
        // removed afterwards.
        repo_.items.push_back(item.get());
    }
    transfer_.characterStats = data_.startStats;
    transfer_.currentLevel = data_.startLevel;
    transfer_.levelCompleted = data_.startLevelCompleted;
    loaded_ = true;
    return true;
}

}  // namespace content
