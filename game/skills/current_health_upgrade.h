#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// Heals 10 points. Not capped at the maximum: an overhealed hero shows a full bar and the
// true number.
class CurrentHealthUpgrade : public UpgradeBase {
public:
    static constexpr float kHealPoints = 10.0f;

    void Upgrade(CharBase& character) override;
};

}  // namespace game
