#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class ProjectileSpawner;

// The hero's weapon: takes pooled projectiles, gives them its own layer (so they pass through
// the hero) and shoots them from its fire point.
class WeaponBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(WeaponBase)

    // Tuning data.
    engine::Ref<ProjectileSpawner> projectileSpawner;
    // Tuning data: template name of the effect each projectile leaves where it hits; empty
    // for none.
    std::string bulletExplosion;
    // Tuning data: where projectiles start; the weapon's own position without one.
    engine::Ref<engine::GameObject> firePoint;

    // One plain shot along `direction` at `speed` units per second.
    virtual void Fire(const engine::Vec3& direction, float speed, float damage);

    void Describe(nlohmann::json& out) const override;

protected:
    engine::Vec3 FirePointPosition() const;
    // Takes a projectile and shoots it from `position`; false when the pool gave none.
    bool Launch(const engine::Vec3& position, const engine::Vec3& direction, float speed,
                float damage);

private:
    bool warnedNoSpawner = false;
};

}  // namespace game
