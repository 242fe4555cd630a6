#pragma once

#include <cstdint>
#include <string>

namespace content {

// The menu's progress tuning: the energy manager's values, the coin manager's preset, what
// starting a level costs, and the settings' privacy page.
struct ProgressDef {
    int32_t maxEnergy = 20;
    int32_t periodTimeSeconds = 300;
    int32_t fillAmount = 1;
    int32_t fillPeriodSeconds = 300;
    int32_t presetEnergy = 20;
    int32_t presetCoins = 0;
    int32_t playCost = 5;
    // The privacy-policy page the settings open; a web address (http or https).
    std::string privacyUrl;
};

}  // namespace content
