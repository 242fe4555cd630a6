#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

class ProjectileSpawner;

// A sweep of five shots across the locked target point, from +2 to -2 steps of `angleDiff`,
// `timeDiff` apart. Every attack starts its own sweep; sweeps may overlap.
class TurretProjectile : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(TurretProjectile)

    // Set in the template.
    engine::Ref<ProjectileSpawner> projectileSpawner;
    engine::Ref<engine::GameObject> firePoint;
    // Units per second.
    float speed = 15.0f;
    // Editable: degrees between two shots of a sweep, seconds between them.
    float angleDiff = 12.0f;
    float timeDiff = 0.4f;

    void Attack() override;
    void Shoot(const engine::Vec3& direction, float speed, float damage);

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine Fire();

    bool warnedWiring = false;
};

}  // namespace game
