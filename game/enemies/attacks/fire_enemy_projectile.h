#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class ProjectileSpawner;

// The fire point's world position; the shooter's own position (with a warning, once per
// `warned` flag) when the fire point is missing.
engine::Vec3 FirePosition(engine::GameObject* firePoint, engine::GameObject& shooter, bool& warned);

// One shot of an enemy's projectile attack: takes a projectile from the spawner, gives it the
// shooter's layer so that it never hurts the shooter's side, and shoots it from the fire point
// without an explosion effect. Without a spawner nothing is fired (warned once per flag).
void FireEnemyProjectile(ProjectileSpawner* spawner, engine::GameObject* firePoint,
                         engine::GameObject& shooter, const engine::Vec3& direction, float speed,
                         float damage, bool& warned);

}  // namespace game
