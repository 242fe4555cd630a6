#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/reward.h"

namespace engine {
class Label;
}

namespace game {

// The player's coins. They come in with each finished run's gold and go out on upgrades;
// every change is written to "/EconomyManager" at once.
class EconomyManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(EconomyManager)

    // May be preset in the scene; always replaced by the stored value.
    int32_t totalCoin = 0;
    std::string saveFileName = "/EconomyManager";
    // Where the coins show until the map view takes over; optional scene wiring.
    engine::Ref<engine::Label> goldText;

    // Adds to the stored total (read first, so a credit before the start step counts from
    // the file). Saturates at the 32-bit range.
    void AddCoins(int32_t amount);
    // Only when the coins suffice; otherwise nothing happens.
    void SpendCoins(int32_t amount);
    int32_t GetTotalCoin() const { return totalCoin; }
    // Only the gold: scrolls and items are the inventory's.
    void GetReward(const Reward& reward);
    // Shows a value without storing it.
    void SetToDummyText(int32_t value);

    void Start() override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

private:
    void LoadData();
    void SaveData();
    void SetToText(int32_t value);
};

}  // namespace game
