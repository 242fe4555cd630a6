/*
 * Splits its cycle between a timed routine and Update, joined by isFollowing. The routine raises
 * the flag for a random spell, and while it is up Update turns the enemy and drives the attack's
 * Follow each frame. The routine then locks, attacks, waits and starts itself again.
 */
#include "game/enemies/movement/static.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace game {

void Static::Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
                   engine::CharacterController* controller) {
    EnemyMovementBase::Setup(charRef, _enemyBase, _attackBase, controller);
    attackHash = engine::Animator::StringToHash("Attack");
    StartRoutine("AttackRoutine", AttackRoutine());
}

// The routine's last step starts a fresh copy of itself, which only makes a new routine object;
// clang reads that as endless recursion.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
engine::Routine Static::AttackRoutine() {
    if (EnemyAttackBase* attack = attackBase.Get()) {
        attack->FollowStarted();
    }
    isFollowing = true;
    co_await engine::WaitSeconds(GetRandom().Range(minFollowDuration, maxFollowDuration));
    LockTargetPoint();
    // Cleared right after the lock, so Update no longer turns the enemy through the lock and the
    // attack while the hero moves on.
    isFollowing = false;
    co_await engine::WaitSeconds(lockedDuration);
    SetAnimatorTrigger(attackHash);
    MeasureAttackIfNeeded();
    // With a clip length of 1 s and the default 0.3, the next follow begins 1.3 s after the
    // trigger.
    co_await engine::WaitSeconds(attackAnimLength + reAttackInterval);
    StopRoutine("AttackRoutine");
    StartRoutine("AttackRoutine", AttackRoutine());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void Static::Update() {
    if (!isFollowing) {
        return;
    }
    FaceHeroDirectly();
    if (EnemyAttackBase* attack = attackBase.Get()) {
        attack->Follow();
    }
}

void Static::Describe(nlohmann::json& out) const {
    EnemyMovementBase::Describe(out);
    out["isFollowing"] = isFollowing;
}

}  // namespace game
