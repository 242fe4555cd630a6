/*
 * Copies the transfer record and the stored preferences out of a live engine into a JSON dump that
 * the caller has already begun. Both parts are assigned whole, so a "transfer" or "preferences"
 * entry already in the dump is replaced.
 */
#include "app/cli/progress_dump.h"

#include "content/kit/game_assets.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/services/item_reward_map.h"

namespace app {

void ProgressDump::AddTo(engine::Engine& engine, nlohmann::json& dump) {
    const game::DataTransfer& t = content::GameAssets::Of(engine).Transfer();
    const game::Reward& r = t.gameReward;
    // Starts as an explicit array so that no rewards, or a null map, gives [] and not null.
    nlohmann::json items = nlohmann::json::array();
    if (r.itemRewards != nullptr) {
        for (const auto& [item, count] : *r.itemRewards) {
            // A list of pairs, not an object keyed by name: two items sharing a name keep separate
            // counts, and a null item shows up with an empty name.
            items.push_back(
                {{"item", item != nullptr ? item->name : std::string()}, {"count", count}});
        }
    }
    dump["transfer"] = {{"gameReward",
                         {{"gold", r.gold},
                          {"weaponScroll", r.weaponScroll},
                          {"beltScroll", r.beltScroll},
                          {"ringScroll", r.ringScroll},
                          {"helmetScroll", r.helmetScroll},
                          {"itemRewards", std::move(items)},
                          {"exp", r.exp}}},
                        {"characterStats",
                         {{"attackDamage", t.characterStats.attackDamage},
                          {"charachterHP", t.characterStats.charachterHP},
                          {"characterDefense", t.characterStats.characterDefense},
                          {"attackSpeed", t.characterStats.attackSpeed}}},
                        {"levelCompleted", t.levelCompleted},
                        {"currentLevel", t.currentLevel}};

    engine::Preferences& prefs = engine.GetSystem<engine::StorageSystem>().Prefs();
    nlohmann::json stored = nlohmann::json::object();
    for (const std::string& key : prefs.Keys()) {
        // The store is asked for text first and a float second; a key that answers to neither is
        // left out.
        if (std::optional<std::string> text = prefs.GetString(key)) {
            stored[key] = *text;
        } else if (std::optional<float> number = prefs.GetFloat(key)) {
            stored[key] = *number;
        }
    }
    dump["preferences"] = std::move(stored);
}

}  // namespace app
