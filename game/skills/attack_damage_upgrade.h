#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// Adds a tenth of the run's starting damage, so the steps stay even however many are taken.
class AttackDamageUpgrade : public UpgradeBase {
public:
    float baseAttackDamage = 0.0f;
    float upgradedAttackDamage = -1.0f;

    void Upgrade(CharBase& character) override;
};

}  // namespace game
