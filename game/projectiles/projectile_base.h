#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ProjectileBase;

// Raised once when a flight ends, with the projectile; the pool hangs its return here.
using OnDisableCallback = engine::MulticastEvent<ProjectileBase*>;

// A pooled bullet of either side. It flies straight under the physics world, ends its flight
// on the first contact that counts or after its lifetime, and hands itself back through
// `disableCallback`. It deals no damage itself: the body it meets reads `damage`.
// Needs a Rigidbody on its object (one without gravity is added when the template lacks it).
class ProjectileBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(ProjectileBase)

    // Seconds of game time a flight may last without meeting anything.
    static constexpr float kLifetime = 5.0f;
    // How far back along the path the explosion shows, in units.
    static constexpr float kExplosionBackOffset = 0.8f;
    // Seconds the explosion clone lives.
    static constexpr float kExplosionLifetime = 1.0f;
    // Directions and velocities this short count as none.
    static constexpr float kMinDirectionLength = 0.00001f;

    engine::Ref<engine::Rigidbody> rBody;
    // Damage of the current flight.
    float damage = 0.0f;
    OnDisableCallback disableCallback;
    // Template name of the current flight's explosion; empty for none.
    std::string explosionTemplate;
    // Unit direction of travel when the latest flight ended; zero if it was not moving.
    engine::Vec3 lastVelocityDirection{0.0f};
    // The direction given to the latest Shoot, as given (enemies push back along it).
    engine::Vec3 projectileDirection{0.0f};

    // Starts a flight from `position` along `direction` at `speed` units per second.
    void Shoot(const engine::Vec3& position, const engine::Vec3& direction, float speed,
               float _damage, std::string_view explosionEffect = {});

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;

private:
    void Explode();
    engine::Routine KillDuration();
    // Records the direction of travel, stops the body and hands the projectile back.
    void EndFlight();

    // Set once the current flight has ended, so a second contact in the same physics step (or a
    // late timer) cannot end it again; cleared by taking from the pool and by Shoot.
    bool flightEnded = false;
};

}  // namespace game
