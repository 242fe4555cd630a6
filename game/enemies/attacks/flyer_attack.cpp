/*
 * Runs a two-stage laser attack around one reusable RedLaserBeam clone. FollowStarted makes the
 * clone if needed and shows it, Follow refreshes its aim each frame, and Attack hides it and
 * starts the burst routine. The routine reads the beam's direction and raycastDistance, so the
 * beam must outlive the aiming stage. OnDestroy removes both effects.
 */
#include "game/enemies/attacks/flyer_attack.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/attacks/red_laser_beam.h"
#include "game/hero/char_base.h"

namespace game {

// Only warns, as the other methods cope with either part missing: FireObject falls back to the
// enemy and Attack stops before the burst.
void FlyerAttack::Start() {
    if (!firePoint) {
        GetLog().Warning("FlyerAttack on '" + GetGameObject().Name() +
                         "' has no firePoint; the enemy's origin is used");
    }
    if (!yellowLaser) {
        GetLog().Warning("FlyerAttack on '" + GetGameObject().Name() +
                         "' has no yellowLaser; it aims but never fires");
    }
}

engine::GameObject& FlyerAttack::FireObject() const {
    engine::GameObject* point = firePoint.Get();
    return point != nullptr ? *point : GetGameObject();
}

void FlyerAttack::FollowStarted() {
    if (!redLaserBeamObj) {
        engine::GameObject* clone =
            GetEngine().Instantiate(laserTemplate, FireObject().GetTransform().Position());
        if (clone == nullptr) {
            return;
        }
        // Kept before the component check, so a template without a RedLaserBeam is cloned and
        // warned about once, not at each follow phase.
        redLaserBeamObj = clone;
        redLaserBeam = clone->GetComponent<RedLaserBeam>();
        if (!redLaserBeam) {
            GetLog().Warning("FlyerAttack: laserTemplate '" + laserTemplate +
                             "' carries no RedLaserBeam");
            return;
        }
        redLaserBeam->Setup(mainChar.Get(), &FireObject());
    }
    if (RedLaserBeam* beam = redLaserBeam.Get()) {
        beam->Enable();
    }
}

void FlyerAttack::Follow() {
    if (RedLaserBeam* beam = redLaserBeam.Get()) {
        beam->FakeUpdate();
    }
}

void FlyerAttack::Attack() {
    RedLaserBeam* beam = redLaserBeam.Get();
    if (beam == nullptr) {
        return;
    }
    // This only hides the line; the beam's last direction and reach stay readable for the burst.
    beam->Disable();
    engine::ParticleSystem* laser = yellowLaser.Get();
    if (laser == nullptr) {
        return;
    }
    engine::Transform& effect = laser->GetTransform();
    effect.SetPosition(FireObject().GetTransform().Position());
    // A zero direction gives no rotation to look along, so the effect keeps the one it had.
    if (glm::length(beam->direction) > 0.0f) {
        effect.SetRotation(engine::LookRotation(beam->direction));
    }
    // A burst still fading out would swallow Play.
    laser->Stop(engine::StopBehavior::StopEmittingAndClear);
    laser->Play();
    StartRoutine("YellowLaserRoutine", YellowLaserRoutine());
}

engine::Routine FlyerAttack::YellowLaserRoutine() {
    const double end = GetTime().time + (yellowLaser ? yellowLaser->duration : 0.0f);
    auto& physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    while (GetTime().time < end) {
        // The beam and the fire point are read again each frame, so the ray starts from where the
        // fire point is now. A missing beam or a zero direction counts as length 0, which skips
        // the ray and avoids a division by zero.
        const RedLaserBeam* beam = redLaserBeam.Get();
        const float length = beam != nullptr ? glm::length(beam->direction) : 0.0f;
        if (length > 0.0f &&
            physics.Raycast(FireObject().GetTransform().Position(), beam->direction / length, hit,
                            beam->raycastDistance)) {
            CharBase* hero = hit.collider->GetGameObject().GetComponent<CharBase>();
            charBase = hero;
            if (hero != nullptr) {
                // With a damage of 1.5 the sum goes 1.5, 3.0, 4.5; the third touching frame deals
                // the whole 4.5 and the sum restarts at 0. A damage of 4 or more is dealt on each
                // touching frame.
                damageCollecter += enemyStats.damage;
                if (damageCollecter >= kDamagePacket) {
                    hero->GetDamage(damageCollecter);
                    damageCollecter = 0.0f;
                }
            }
        }
        co_await engine::NextFrame();
    }
}

void FlyerAttack::OnDestroy() {
    engine::Engine& engine = GetEngine();
    engine.Destroy(redLaserBeamObj.Get());
    if (engine::ParticleSystem* laser = yellowLaser.Get()) {
        // An effect on the enemy's own object goes alone, not with the enemy.
        if (&laser->GetGameObject() == &GetGameObject()) {
            engine.Destroy(laser);
        } else {
            engine.Destroy(&laser->GetGameObject());
        }
    }
}

void FlyerAttack::Describe(nlohmann::json& out) const {
    EnemyAttackBase::Describe(out);
    out["damageCollecter"] = damageCollecter;
    out["aiming"] =
        redLaserBeam && redLaserBeam->lineRenderer && redLaserBeam->lineRenderer->Enabled();
    out["firing"] = IsRoutineRunning("YellowLaserRoutine");
    out["hasRedLine"] = static_cast<bool>(redLaserBeamObj);
}

}  // namespace game
