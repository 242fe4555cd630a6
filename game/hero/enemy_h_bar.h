#pragma once

#include "game/hero/health_bar_base.h"

namespace game {

// An enemy's bar; hidden while its enemy is disabled.
class EnemyHBAr : public HealthBarBase {
public:
    ONETHUMB_COMPONENT(EnemyHBAr)

    // Moves the bar to its enemy before showing it, so it never appears where the enemy was.
    void EnableBar();
    void DisableBar();
};

}  // namespace game
