/*
 * Runs a cycle that ends in a teleport: follow the hero, lock a target point, attack, dive, then
 * ask the enemy core to beam. Setup starts the first pass; Beamed, joined to the enemy's OnBeam
 * just before the order, starts the later ones. beamToken ties the two halves together: while it
 * is non-zero, the handler is joined and the enemy has yet to reappear.
 */
#include "game/enemies/movement/beam.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/compact_ref.h"
#include "engine/core/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"

namespace game {

void Beam::Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
                 engine::CharacterController* controller) {
    EnemyMovementBase::Setup(charRef, _enemyBase, _attackBase, controller);
    attackHash = engine::Animator::StringToHash("Attack");
    if (mainChar) {
        StartRoutine("AttackRoutine", AttackRoutine());
    }
}

engine::Routine Beam::AttackRoutine() {
    // A deadline in game time: at time 10 with a draw of 0.4 the enemy turns with the hero until
    // 10.4. A draw of 0 skips the loop, so the lock follows at once.
    const double followEnd =
        GetTime().time + GetRandom().Range(minFollowDuration, maxFollowDuration);
    while (GetTime().time < followEnd) {
        FaceHeroDirectly();
        co_await engine::NextFrame();
    }
    LockTargetPoint();
    co_await engine::WaitSeconds(lockedDuration);
    SetAnimatorTrigger(attackHash);
    MeasureAttackIfNeeded();
    co_await engine::WaitSeconds(attackAnimLength + delayAfterAttack);
    StartBeamEffect();
    SetAnimatorTrigger(engine::Animator::StringToHash("DiveIn"));
    co_await engine::WaitSeconds(kDiveSeconds);
    EnemyBase* enemy = enemyBase.Get();
    if (enemy == nullptr) {
        co_return;
    }
    // Drops any handler still joined, because the new token overwrites beamToken and the old
    // handler could then no longer be removed.
    LeaveOnBeam();
    // Weak: the behaviour may be removed (the hero died) while the enemy is away. Compact, so
    // the handler fits the event's own storage.
    engine::CompactRef<Beam> self = this;
    beamToken = enemy->OnBeam.Add([self] {
        if (Beam* beam = self.Get()) {
            beam->Beamed();
        }
    });
    // Hides our object, which ends this routine too.
    enemy->BeamOrder();
}

void Beam::Beamed() {
    LeaveOnBeam();
    ++beamCount;
    StartBeamEffect();
    SetAnimatorTrigger(engine::Animator::StringToHash("DiveOut"));
    StopRoutine("AttackRoutine");
    StartRoutine("AttackRoutine", AttackRoutine());
}

// A second call does nothing, since the token is zeroed even when the enemy is already gone.
void Beam::LeaveOnBeam() {
    if (beamToken == 0) {
        return;
    }
    if (EnemyBase* enemy = enemyBase.Get()) {
        enemy->OnBeam.Remove(beamToken);
    }
    beamToken = 0;
}

void Beam::StartBeamEffect() {
    EnemyBase* enemy = enemyBase.Get();
    if (enemy == nullptr) {
        return;
    }
    if (!teleportParticle) {
        if (teleportEffectTemplate.empty()) {
            return;
        }
        engine::GameObject* clone = GetEngine().Instantiate(
            teleportEffectTemplate, GetTransform().Position(), engine::Euler(-90.0f, 0.0f, 0.0f));
        if (clone == nullptr) {
            return;
        }
        teleportParticle = clone->GetComponent<engine::ParticleSystem>();
        // The reference stays empty on this path, so the next call instantiates again; destroying
        // the clone keeps such tries from piling up objects.
        if (!teleportParticle) {
            GetLog().Warning("Teleport effect '" + teleportEffectTemplate +
                             "' carries no ParticleSystem");
            GetEngine().Destroy(clone);
            return;
        }
    }
    engine::ParticleSystem* effect = teleportParticle.Get();
    const engine::CharacterController* controller = enemy->enemyController.Get();
    const float height = controller != nullptr ? controller->height : 0.0f;
    // Placed anew on each play, as the enemy may have moved between dive and return. At height 2
    // the effect sits 1 unit above the feet; without a controller it sits at the feet.
    effect->GetTransform().SetPosition(enemy->GetFeetPosition() +
                                       engine::Vec3(0.0f, 0.5f * height, 0.0f));
    effect->simulationSpeed = kEffectSpeed;
    effect->Play();
}

void Beam::OnDestroy() {
    LeaveOnBeam();
}

void Beam::Describe(nlohmann::json& out) const {
    EnemyMovementBase::Describe(out);
    out["beams"] = beamCount;
    out["waitingForBeam"] = beamToken != 0;
}

}  // namespace game
