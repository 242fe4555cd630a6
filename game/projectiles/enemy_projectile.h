#pragma once

#include "game/projectiles/projectile_base.h"

namespace game {

// The bullet of the enemies' projectile attacks.
class EnemyProjectile : public ProjectileBase {
public:
    ONETHUMB_COMPONENT(EnemyProjectile)
};

}  // namespace game
