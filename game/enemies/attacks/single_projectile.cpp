/*
 * Fires one shot per attack from the fire point towards lastTargetPos, with the damage taken from
 * the enemy's stats.
 */
#include "game/enemies/attacks/single_projectile.h"

#include "engine/core/game_object.h"
#include "game/enemies/attacks/fire_enemy_projectile.h"
#include "game/projectiles/projectile_spawner.h"

namespace game {

void SingleProjectile::Attack() {
    Fire();
}

void SingleProjectile::Fire() {
    const engine::Vec3 from = FirePosition(firePoint.Get(), GetGameObject(), warnedWiring);
    // The direction is the full offset to the target, not a unit vector; speed is passed
    // separately.
    Shoot(lastTargetPos - from, speed, enemyStats.damage);
}

void SingleProjectile::Shoot(const engine::Vec3& direction, float shotSpeed, float damage) {
    FireEnemyProjectile(projectileSpawner.Get(), firePoint.Get(), GetGameObject(), direction,
                        shotSpeed, damage, warnedWiring);
}

}  // namespace game
