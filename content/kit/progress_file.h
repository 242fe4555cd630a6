#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// progress.json: the menu's energy and coin tuning.
//
//   {"energy": {"maxEnergy": 20, "periodTimeSeconds": 300, "fillAmount": 1,
//               "fillPeriodSeconds": 300, "currEnergy": 20},
//    "economy": {"totalCoin": 0},
//    "playCost": 5}
//
// The cap and the period are positive, a play costs from 1 up to the cap, and the presets lie
// within what the game can store.
class ProgressFile {
public:
    static constexpr const char* kFileName = "progress.json";

    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
