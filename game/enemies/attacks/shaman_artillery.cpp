/*
 * Throws a shell at a fixed impact point, marks that point during the flight and hurts the hero if
 * the shell touches him. Setup stores the target, sets the body's velocity once and spawns the
 * marker; nothing here steers the shell afterwards, and OnTriggerEnter ends it. Awake has to find
 * the Rigidbody before Setup runs, otherwise the marker appears but no velocity is set.
 */
#include "game/enemies/attacks/shaman_artillery.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/hero/char_base.h"

namespace game {

void ShamanArtillery::Awake() {
    body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (!body) {
        GetLog().Warning("ShamanArtillery on '" + GetGameObject().Name() +
                         "' has no Rigidbody; the shell cannot fly");
    }
}

void ShamanArtillery::Setup(const engine::Vec3& impactPoint, float _damageAmount) {
    targetPoint = impactPoint;
    damageAmount = _damageAmount;
    ArrangeSpeed(targetPoint, kFlyTime);
}

void ShamanArtillery::ArrangeSpeed(const engine::Vec3& targetPos, float flyTime) {
    const engine::Vec3 velocity = CalculateVelocity(targetPos, flyTime);
    if (engine::Rigidbody* rb = body.Get()) {
        rb->velocity = velocity;
    }
    SpawnDamageCircle();
}

engine::Vec3 ShamanArtillery::CalculateVelocity(const engine::Vec3& targetPos, float flyTime) {
    const float g = glm::length(GetEngine().GetSystem<engine::PhysicsWorld>().gravity);
    const engine::Vec3 d = targetPos - GetTransform().Position();
    const float h = glm::length(engine::Vec2(d.x, d.z));
    // Solves d.y = vy * t - g * t * t / 2 for vy, taking gravity to point straight down. With g =
    // 10, t = 2 and a target 1 unit lower, vy is -0.5 + 10 = 9.5. flyTime must not be zero.
    const float vy = d.y / flyTime + 0.5f * g * flyTime;
    // The return below divides by h, so a target straight above or below gets a purely vertical
    // launch.
    if (h <= kMinHorizontal) {
        return engine::Vec3(0.0f, vy, 0.0f);
    }
    const float s = h / flyTime;
    return engine::Vec3(s * d.x / h, vy, s * d.z / h);
}

void ShamanArtillery::SpawnDamageCircle() {
    damageCircle = GetEngine().Instantiate(damageCircleTemplate, targetPoint);
    if (engine::GameObject* circle = damageCircle.Get()) {
        circle->SetActive(true);
    }
}

void ShamanArtillery::Explode() {
    GetEngine().Instantiate(explosionEffect, GetTransform().Position());
}

void ShamanArtillery::OnTriggerEnter(engine::Collider& other) {
    // Several contacts may come in one physics step; only the first counts.
    if (GetGameObject().IsDestroyPending()) {
        return;
    }
    CharBase* hero = other.GetGameObject().GetComponent<CharBase>();
    // Runs for whatever was touched, so a shell that meets the ground also bursts, just without
    // damage.
    Explode();
    if (hero != nullptr) {
        hero->GetDamage(damageAmount);
    }
    engine::Engine& engine = GetEngine();
    engine.Destroy(damageCircle.Get(), kCircleLinger);
    // Puts the shell in the pending state that the check at the top tests, so later contacts do no
    // second damage.
    engine.Destroy(&GetGameObject());
}

void ShamanArtillery::Describe(nlohmann::json& out) const {
    out["damageAmount"] = damageAmount;
    out["targetPoint"] = {targetPoint.x, targetPoint.y, targetPoint.z};
    out["hasCircle"] = static_cast<bool>(damageCircle);
}

}  // namespace game
