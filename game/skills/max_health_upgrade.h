#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// Adds a tenth of the run's starting maximum health; the current health stays where it is.
class MaxHealthUpgrade : public UpgradeBase {
public:
    float baseMaxHealth = 0.0f;
    float upgradedMaxHealth = 0.0f;

    void Upgrade(CharBase& character) override;
};

}  // namespace game
