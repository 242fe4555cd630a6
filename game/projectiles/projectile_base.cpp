/*
 * Carries one projectile through flights that can repeat on the same object. Shoot sets its place,
 * direction and velocity and starts a lifetime routine; a contact that passes the filters, or that
 * routine, then calls EndFlight, which stops the body and raises disableCallback. These steps
 * share the flightEnded flag, which makes contacts after the end count for nothing until the next
 * flight.
 */
#include "game/projectiles/projectile_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/projectiles/pass_through_volume.h"

namespace game {

namespace {

// Dividing by a length near zero would give useless components, so such vectors become zero; (0,
// 0, 4) gives (0, 0, 1).
engine::Vec3 DirectionOrZero(const engine::Vec3& v) {
    const float length = glm::length(v);
    return length > ProjectileBase::kMinDirectionLength ? v / length : engine::Vec3(0.0f);
}

}  // namespace

void ProjectileBase::Awake() {
    engine::Rigidbody* body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        GetLog().Warning("Projectile '" + GetGameObject().Name() +
                         "' has no Rigidbody; adding one without gravity");
        body = GetGameObject().AddComponent<engine::Rigidbody>();
        body->useGravity = false;
    }
    rBody = body;
}

void ProjectileBase::OnEnable() {
    flightEnded = false;
}

void ProjectileBase::Shoot(const engine::Vec3& position, const engine::Vec3& direction, float speed,
                           float _damage, std::string_view explosionEffect) {
    damage = _damage;
    engine::Rigidbody* body = rBody.Get();
    if (body != nullptr) {
        // The push below adds to the current velocity, so the rest of an earlier flight is cleared
        // first.
        body->velocity = engine::Vec3(0.0f);
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(position);
    transform.SetForward(direction);
    projectileDirection = direction;
    if (body != nullptr) {
        // Direction (0, 0, 2) at speed 10 adds (0, 0, 10): the length of `direction` does not
        // matter.
        body->AddForce(DirectionOrZero(direction) * speed, engine::ForceMode::VelocityChange);
    }
    transform.SetRotation(engine::LookRotation(direction));
    // Assigning into the kept string reuses its buffer, so steady shooting does not allocate.
    explosionTemplate.assign(explosionEffect);
    flightEnded = false;
    // A projectile shot again before its flight ended gets a fresh lifetime, not two timers.
    StopRoutine("KillDuration");
    StartRoutine("KillDuration", KillDuration());
}

void ProjectileBase::OnTriggerEnter(engine::Collider& other) {
    if (flightEnded || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    engine::GameObject& otherObject = other.GetGameObject();
    // Once a shooter has given the projectile its own layer, this lets the shot pass its own side.
    if (otherObject.Layer() == GetGameObject().Layer()) {
        return;
    }
    if (otherObject.GetComponent<ProjectileBase>() != nullptr) {
        return;
    }
    if (otherObject.GetComponent<PassThroughVolume>() != nullptr) {
        return;
    }
    // Must precede Explode, which reads the lastVelocityDirection recorded here. A flight that
    // times out skips Explode altogether.
    EndFlight();
    if (!explosionTemplate.empty()) {
        Explode();
    }
}

engine::Routine ProjectileBase::KillDuration() {
    co_await engine::WaitSeconds(kLifetime);
    EndFlight();
}

void ProjectileBase::EndFlight() {
    flightEnded = true;
    if (engine::Rigidbody* body = rBody.Get()) {
        lastVelocityDirection = DirectionOrZero(body->velocity);
        body->velocity = engine::Vec3(0.0f);
    } else {
        lastVelocityDirection = engine::Vec3(0.0f);
    }
    // Without a pool nobody deactivates the projectile, so its timer must not end it again.
    StopRoutine("KillDuration");
    if (disableCallback.HasListeners()) {
        disableCallback.Invoke(this);
    }
}

void ProjectileBase::Explode() {
    engine::Engine& engine = GetEngine();
    // A hit at z = 10 while moving along (0, 0, 1) puts the explosion at z = 9.2; a body at rest
    // gives no offset.
    const engine::Vec3 at =
        GetTransform().Position() - kExplosionBackOffset * lastVelocityDirection;
    if (engine::GameObject* effect = engine.Instantiate(explosionTemplate, at)) {
        engine.Destroy(effect, kExplosionLifetime);
    }
}

void ProjectileBase::Describe(nlohmann::json& out) const {
    out["damage"] = damage;
    out["explosionTemplate"] = explosionTemplate;
    // Read from the timer because flightEnded is also false on a projectile that was never shot.
    out["inFlight"] = IsRoutineRunning("KillDuration");
    out["lastVelocityDirection"] = {lastVelocityDirection.x, lastVelocityDirection.y,
                                    lastVelocityDirection.z};
    out["projectileDirection"] = {projectileDirection.x, projectileDirection.y,
                                  projectileDirection.z};
}

}  // namespace game
