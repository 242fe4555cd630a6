#pragma once

#include <cstdint>

#include "game/progress/save_obj.h"

namespace game {

// "/EconomyManager": the player's coins.
class EconomySaveObj : public SaveObj {
public:
    EconomySaveObj() = default;
    explicit EconomySaveObj(int32_t coins) : totalCoin(coins) {}

    int32_t totalCoin = 0;

    void WriteFields(SaveJson& out) const override;
    // Coins are never negative.
    bool ReadFields(const engine::JsonReader& in, std::string& reason) override;
};

}  // namespace game
