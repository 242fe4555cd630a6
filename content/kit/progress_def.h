#pragma once

#include <cstdint>
#include <string>

namespace content {

// The menu's progress tuning: the energy manager's values, the coin manager's preset, what
// starting a level costs, and the settings' privacy page.
// Every key of progress.json is required; the ranges below are checked at load.
struct ProgressDef {
    int32_t maxEnergy = 20;           // units; 1..1000000
    int32_t periodTimeSeconds = 300;  // seconds per unit regained; 1..31536000
    int32_t fillAmount = 1;           // units per refill step; 1..maxEnergy
    int32_t fillPeriodSeconds = 300;  // seconds per refill step; 1..31536000
    int32_t presetEnergy = 20;        // "currEnergy"; 0..1000000
    int32_t presetCoins = 0;          // "totalCoin"; 0 or more
    int32_t playCost = 5;             // energy per level started; 0..maxEnergy
    // The privacy-policy page the settings open; a web address (http or https).
    std::string privacyUrl;
};

}  // namespace content
