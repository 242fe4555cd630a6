#pragma once

#include "game/projectiles/projectile_base.h"

namespace game {

// The hero pistol's bullet.
class PistolProjectile : public ProjectileBase {
public:
    ONETHUMB_COMPONENT(PistolProjectile)
};

}  // namespace game
