#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

class ProjectileSpawner;

// One projectile at the locked target point.
class SingleProjectile : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(SingleProjectile)

    // Set in the template.
    engine::Ref<ProjectileSpawner> projectileSpawner;
    engine::Ref<engine::GameObject> firePoint;
    // Units per second.
    float speed = 15.0f;

    void Attack() override;
    void Shoot(const engine::Vec3& direction, float speed, float damage);

private:
    void Fire();

    bool warnedWiring = false;
};

}  // namespace game
