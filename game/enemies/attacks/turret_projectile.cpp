/*
 * Spreads one attack over time: Attack starts a routine that takes its aim once, then alternates
 * shots and waits while turning the direction by a fixed step.
 */
#include "game/enemies/attacks/turret_projectile.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "game/enemies/attacks/fire_enemy_projectile.h"
#include "game/projectiles/projectile_spawner.h"

namespace game {

namespace {

// The first and last shots are fired outside the loop. This count is tied to the two-step starting
// angle in Fire; changing it alone would put the sweep off centre.
constexpr int kMiddleShots = 3;

}  // namespace

void TurretProjectile::Attack() {
    StartRoutine("Fire", Fire());
}

engine::Routine TurretProjectile::Fire() {
    // Aimed once: the sweep keeps its direction even if the fire point turns meanwhile.
    const engine::Vec3 d =
        lastTargetPos - FirePosition(firePoint.Get(), GetGameObject(), warnedWiring);
    const engine::Quat step = engine::AngleAxis(-angleDiff, engine::kUp);
    // Starts two steps to one side and turns back one step per shot: with angleDiff 12 the shots
    // leave at 24, 12, 0, -12 and -24 degrees.
    engine::Vec3 v = engine::AngleAxis(2.0f * angleDiff, engine::kUp) * d;
    Shoot(v, speed, enemyStats.damage);
    co_await engine::WaitSeconds(timeDiff);
    for (int i = 0; i < kMiddleShots; ++i) {
        v = step * v;
        Shoot(v, speed, enemyStats.damage);
        co_await engine::WaitSeconds(timeDiff);
    }
    v = step * v;
    Shoot(v, speed, enemyStats.damage);
}

void TurretProjectile::Shoot(const engine::Vec3& direction, float shotSpeed, float damage) {
    FireEnemyProjectile(projectileSpawner.Get(), firePoint.Get(), GetGameObject(), direction,
                        shotSpeed, damage, warnedWiring);
}

void TurretProjectile::Describe(nlohmann::json& out) const {
    EnemyAttackBase::Describe(out);
    out["angleDiff"] = angleDiff;
    out["timeDiff"] = timeDiff;
}

}  // namespace game
