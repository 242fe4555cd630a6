#pragma once

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

// The player's energy: starting a level spends it, and it refills one unit per period, both
// while the menu runs (a one-second tick on game time) and for the time the menu was closed
// (a catch-up on the wall clock when the manager is created). Every change that matters is
// written to "/EnergyManager" at once.
class EnergyManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(EnergyManager)

    int32_t fillAmount = 1;           // tuning data; nothing reads it
    int32_t fillPeriodSeconds = 0;    // tuning data; nothing reads it
    int32_t maxEnergy = 20;           // tuning data: the cap
    int32_t currEnergy = 0;           // preset in the scene, always replaced at load
    int32_t periodTimeSeconds = 300;  // tuning data: seconds per unit, positive
    engine::LocalDateTime currDate;   // when the manager was created
    engine::LocalDateTime lastFillDate;
    int32_t periodTimeSecondsDummy = 0;
    bool isCounting = false;
    bool isEnergyFilled = true;
    // Seconds counted in the current period; the countdown shows periodTimeSeconds - count.
    int32_t count = 0;
    std::string saveFileName = "/EnergyManager";
    // Where energy and countdown show until the map view takes over; optional scene wiring.
    engine::Ref<engine::Label> energyText;
    engine::Ref<engine::Label> countText;

    // Spending from exactly full starts the refill and may leave any value; otherwise the
    // energy stops at 0 and the period in progress goes on.
    void SpendEnergy(int32_t n);
    int32_t GetCurrentEnergy() const { return currEnergy; }

    void Awake() override;
    void FixedUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    void LoadData();
    void SaveData();
    void StartFillingEnergy();
    engine::Routine CountSeconds();
    void CheckCurrentEnergyStatus();
    void SetToText(int32_t value);
    void SetToCountText(int32_t secondsLeft);
};

}  // namespace game
