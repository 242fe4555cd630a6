#pragma once

#include <cstdint>

namespace content {

// The menu's progress tuning: the energy manager's values, the coin manager's preset and
// what starting a level costs.
struct ProgressDef {
    int32_t maxEnergy = 20;
    int32_t periodTimeSeconds = 300;
    int32_t fillAmount = 1;
    int32_t fillPeriodSeconds = 300;
    int32_t presetEnergy = 20;
    int32_t presetCoins = 0;
    int32_t playCost = 5;
};

}  // namespace content
