#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// transfer.json: the authored values of the one transfer record, which a run started before
// any equipment change reads. Its stats are what a fresh inventory gives (the starting totals
// plus the "Torch" at level 1), so they must agree with items.json. "currentLevel" is the
// level a new player starts on, 1..LevelsFile::kLevelCount; "levelCompleted" is optional
// (false).
//
//   {"characterStats": {"attackDamage": 15, "charachterHP": 60, "characterDefense": 0,
//                       "attackSpeed": 2},
//    "currentLevel": 1, "levelCompleted": false}
class TransferFile {
public:
    static constexpr const char* kFileName = "transfer.json";
    // The equipment totals before any item, as the inventory sums them.
    static constexpr float kBaseAttackDamage = 10.0f;
    static constexpr float kBaseHp = 50.0f;
    static constexpr float kBaseDefense = 0.0f;
    static constexpr float kBaseAttackSpeed = 1.0f;

    // Needs the items read already.
    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
