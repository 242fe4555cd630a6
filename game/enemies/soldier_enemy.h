#pragma once

#include "game/enemies/enemy_base.h"

namespace game {

// The component the enemy templates carry; all of it is EnemyBase.
class SoldierEnemy : public EnemyBase {
public:
    ONETHUMB_COMPONENT(SoldierEnemy)
};

}  // namespace game
