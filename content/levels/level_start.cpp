/*
 * Brings the transfer record's level number in line with a scene chosen by name, and logs the
 * change.
 */
#include "content/levels/level_start.h"

#include <string>

#include "content/kit/game_assets.h"
#include "engine/core/engine.h"

namespace content {

void LevelStart::NameLevel(engine::Engine& engine, std::string_view scene) {
    GameAssets& assets = GameAssets::Of(engine);
    const LevelDef* def = assets.Data().FindLevel(scene);
    if (def == nullptr) {
        return;
    }
    game::DataTransfer& transfer = assets.Transfer();
    // Only a number above zero names a level, so other scenes leave the record alone. Equal
    // numbers skip both log and write, which makes a repeated call harmless.
    if (const int32_t number = def->Number(); number > 0 && transfer.currentLevel != number) {
        engine.GetLog().Info("Playing " + def->scene + ": the transfer record's level " +
                             std::to_string(transfer.currentLevel) + " is set to " +
                             std::to_string(number));
        transfer.currentLevel = number;
    }
}

}  // namespace content
