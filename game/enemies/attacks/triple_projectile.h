#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

class ProjectileSpawner;

// A fan of three: at the locked target point, then 15 degrees to each side.
class TripleProjectile : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(TripleProjectile)

    // Degrees between the middle shot and each side shot.
    static constexpr float kSpreadDegrees = 15.0f;

    // Set in the template.
    engine::Ref<ProjectileSpawner> projectileSpawner;
    // Units per second.
    float speed = 10.0f;
    engine::Ref<engine::GameObject> firePoint;

    void Attack() override;
    void Shoot(const engine::Vec3& direction, float speed, float damage);

private:
    void Fire();

    bool warnedWiring = false;
};

}  // namespace game
