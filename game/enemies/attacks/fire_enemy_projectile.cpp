/*
 * Fires one projectile taken from a spawner on behalf of an enemy, and copes with a missing
 * spawner or fire point. Both public functions report through the caller's flag, which is the only
 * state kept between shots.
 */
#include "game/enemies/attacks/fire_enemy_projectile.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"

namespace game {

namespace {

// One flag covers both kinds of missing part: once a missing spawner has been logged, a missing
// fire point stays silent on that flag.
void WarnOnce(bool& warned, engine::GameObject& shooter, const char* missing) {
    if (warned) {
        return;
    }
    warned = true;
    shooter.GetEngine().GetLog().Warning("Enemy '" + shooter.Name() + "' has no " + missing +
                                         " for its attack");
}

}  // namespace

engine::Vec3 FirePosition(engine::GameObject* firePoint, engine::GameObject& shooter,
                          bool& warned) {
    if (firePoint != nullptr) {
        return firePoint->GetTransform().Position();
    }
    WarnOnce(warned, shooter, "firePoint");
    return shooter.GetTransform().Position();
}

void FireEnemyProjectile(ProjectileSpawner* spawner, engine::GameObject* firePoint,
                         engine::GameObject& shooter, const engine::Vec3& direction, float speed,
                         float damage, bool& warned) {
    if (spawner == nullptr) {
        WarnOnce(warned, shooter, "projectileSpawner");
        return;
    }
    ProjectileBase* projectile = spawner->GetObjectFromPool();
    if (projectile == nullptr) {
        return;
    }
    // The layer is set on every shot and before Shoot, so the projectile carries this shooter's
    // layer from its start.
    projectile->GetGameObject().SetLayer(shooter.Layer());
    projectile->Shoot(FirePosition(firePoint, shooter, warned), direction, speed, damage);
}

}  // namespace game
