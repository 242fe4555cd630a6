#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// Speeds up the hero's shooting animation, whose attack events fire the weapon.
class AttackSpeedUpgrade : public UpgradeBase {
public:
    static constexpr float kStep = 0.1f;

    float currentAttackSpeed = 0.0f;

    void Upgrade(CharBase& character) override;
};

}  // namespace game
