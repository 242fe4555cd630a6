#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "game/services/reward.h"

namespace game {

// The player's coins.
class EconomyManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(EconomyManager)

    int32_t totalCoin = 0;

    void AddCoins(int32_t amount) { totalCoin += amount; }
    int32_t GetTotalCoin() const { return totalCoin; }
    // A run's gold becomes coins.
    void GetReward(const Reward& reward) { AddCoins(reward.gold); }
};

}  // namespace game
