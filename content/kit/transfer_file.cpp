/*
 * Reads the starting level and stats of a new run from a parsed JSON document into GameData, then
 * checks the stats against the item list. The top-level keys come first, then the nested stats
 * object, then the comparison with the base totals plus the "Torch", which needs `data.items`
 * filled beforehand. Values go straight into `data`, so after a false return it may hold part of
 * the record.
 */
#include "content/kit/transfer_file.h"

#include <cmath>
#include <optional>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"
#include "content/kit/levels_file.h"

namespace content {

namespace {

constexpr float kTolerance = 1e-4f;

std::string Text(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

}  // namespace

bool TransferFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"characterStats", "currentLevel", "levelCompleted"});
    data.startLevel = file.Integer("currentLevel", 1, LevelsFile::kLevelCount);
    data.startLevelCompleted = file.Flag("levelCompleted", false);
    // A missing key and a value that is no object both end as nullopt and share the message below.
    std::optional<engine::JsonReader> statsReader =
        file.Ok() && file.Has("characterStats") ? doc.GetObject("characterStats") : std::nullopt;
    if (!file.Ok()) {
        return false;
    }
    if (!statsReader) {
        return file.Fail("key 'characterStats' must be an object");
    }
    DataEntry stats(*statsReader, kFileName, "characterStats", error);
    stats.OnlyKeys({"attackDamage", "charachterHP", "characterDefense", "attackSpeed"});
    game::Stats& s = data.startStats;
    s.attackDamage = stats.Number("attackDamage");
    s.charachterHP = stats.Number("charachterHP");
    s.characterDefense = stats.Number("characterDefense");
    s.attackSpeed = stats.Number("attackSpeed");
    if (!stats.Ok()) {
        return false;
    }
    const game::ItemBase* torch = nullptr;
    for (const auto& item : data.items) {
        if (item->name == "Torch") {
            torch = item.get();
        }
    }
    if (torch == nullptr) {
        return stats.Fail("items.json holds no \"Torch\" to compare with");
    }
    struct Expected {
        const char* key;
        float authored;
        float fresh;
    };
    // With an authored attackDamage of 15 and a base of 10, the "Torch" has to add 5.
    const Expected expected[] = {
        {"attackDamage", s.attackDamage, kBaseAttackDamage + torch->baseAttackDamage},
        {"charachterHP", s.charachterHP, kBaseHp + torch->baseHp},
        {"characterDefense", s.characterDefense, kBaseDefense + torch->baseArmor},
        {"attackSpeed", s.attackSpeed, kBaseAttackSpeed + torch->baseAttackSpeed},
    };
    for (const Expected& e : expected) {
        if (std::fabs(e.authored - e.fresh) > kTolerance) {
            return stats.Fail(std::string(e.key) + " is " + Text(e.authored) +
                              " but a fresh inventory (the \"Torch\" of items.json) gives " +
                              Text(e.fresh));
        }
    }
    return true;
}

}  // namespace content
