/*
 * Fires three shots in one call, all derived from a single offset between the fire point and
 * lastTargetPos.
 */
#include "game/enemies/attacks/triple_projectile.h"

#include "engine/core/game_object.h"
#include "game/enemies/attacks/fire_enemy_projectile.h"
#include "game/projectiles/projectile_spawner.h"

namespace game {

void TripleProjectile::Attack() {
    Fire();
}

void TripleProjectile::Fire() {
    const engine::Vec3 from = FirePosition(firePoint.Get(), GetGameObject(), warnedWiring);
    const engine::Vec3 d = lastTargetPos - from;
    const float damage = enemyStats.damage;
    Shoot(d, speed, damage);
    // Turning about the up axis keeps the height and length of d: for (0, 0, 10) the side shots
    // point along about (±2.59, 0, 9.66).
    Shoot(engine::AngleAxis(-kSpreadDegrees, engine::kUp) * d, speed, damage);
    Shoot(engine::AngleAxis(kSpreadDegrees, engine::kUp) * d, speed, damage);
}

void TripleProjectile::Shoot(const engine::Vec3& direction, float shotSpeed, float damage) {
    FireEnemyProjectile(projectileSpawner.Get(), firePoint.Get(), GetGameObject(), direction,
                        shotSpeed, damage, warnedWiring);
}

}  // namespace game
