#pragma once

#include <cstdint>

#include "game/services/reward.h"
#include "game/services/stats.h"

namespace game {

// The one record that crosses from the menu into a run and back. Exactly one exists for the
// whole application: the content/app layer owns it and every SceneLoader points at it, so
// what one scene writes the next scene reads. It is never written to storage.
class DataTransfer {
public:
    Reward gameReward;
    Stats characterStats;
    bool levelCompleted = false;
    int32_t currentLevel = 0;

    void SaveData(const Reward& reward) { gameReward = reward; }
    void SaveCharData(const Stats& stats) { characterStats = stats; }
    void UpdateLevelNumber(int32_t levelNo) { currentLevel = levelNo; }
    int32_t GetCurrentLevel() const { return currentLevel; }
};

}  // namespace game
