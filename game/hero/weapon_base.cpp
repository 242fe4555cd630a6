/*
 * Fires pooled projectiles from the weapon's fire point. Fire and derived weapons go through
 * Launch, which takes a projectile from the spawner, prepares it and sends it off.
 */
#include "game/hero/weapon_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"

namespace game {

void WeaponBase::Fire(const engine::Vec3& direction, float speed, float damage) {
    Launch(FirePointPosition(), direction, speed, damage);
}

engine::Vec3 WeaponBase::FirePointPosition() const {
    const engine::GameObject* point = firePoint.Get();
    return point != nullptr ? point->GetTransform().Position() : GetTransform().Position();
}

bool WeaponBase::Launch(const engine::Vec3& position, const engine::Vec3& direction, float speed,
                        float damage) {
    ProjectileSpawner* spawner = projectileSpawner.Get();
    if (spawner == nullptr) {
        // Launch runs for each projectile, so the flag keeps a weapon without a spawner from
        // logging at every shot.
        if (!warnedNoSpawner) {
            warnedNoSpawner = true;
            GetLog().Warning("Weapon " + GetGameObject().Name() + " has no projectile spawner");
        }
        return false;
    }
    ProjectileBase* projectile = spawner->GetObjectFromPool();
    // An empty-handed pool drops this one shot without a log entry; the caller sees just false.
    if (projectile == nullptr) {
        return false;
    }
    // The layer is set at each launch and before Shoot, so the projectile already has the weapon's
    // layer when it starts.
    projectile->GetGameObject().SetLayer(GetGameObject().Layer());
    projectile->Shoot(position, direction, speed, damage, bulletExplosion);
    return true;
}

void WeaponBase::Describe(nlohmann::json& out) const {
    out["hasSpawner"] = static_cast<bool>(projectileSpawner);
    out["bulletExplosion"] = bulletExplosion;
    out["hasFirePoint"] = static_cast<bool>(firePoint);
}

}  // namespace game
