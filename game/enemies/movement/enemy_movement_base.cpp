/*
 * Holds what the movement behaviours share: links to the hero, enemy core, attack and animator,
 * and the small steps their routines call. Setup fills the links and has to run before a subclass
 * starts its cycle. The links are read again at each use, and the facing, locking and trigger
 * steps do nothing when theirs is gone, so a routine can outlast a partner. The clip event comes
 * in through AnimationAttackOrder and goes on to the attack behaviour.
 */
#include "game/enemies/movement/enemy_movement_base.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"

namespace game {

namespace {

constexpr float kMinFacingLength = 0.00001f;

}  // namespace

EnemyMovementBase::EnemyMovementBase() {
    currentClipInfo.reserve(1);
    AnswerMessage("AnimationAttackOrder", [this] { AnimationAttackOrder(); });
}

void EnemyMovementBase::Setup(CharBase* charRef, EnemyBase* _enemyBase,
                              EnemyAttackBase* _attackBase,
                              engine::CharacterController* controller) {
    mainChar = charRef;
    enemyBase = _enemyBase;
    attackBase = _attackBase;
    enemyController = controller;
    animator = _enemyBase != nullptr ? _enemyBase->animator.Get() : nullptr;
}

void EnemyMovementBase::UnArm() {
    if (engine::Animator* a = animator.Get()) {
        GetEngine().Destroy(a);
    }
}

void EnemyMovementBase::AnimationAttackOrder() {
    if (EnemyAttackBase* attack = attackBase.Get()) {
        attack->Attack();
    }
}

void EnemyMovementBase::SetCurrentAnimDuration() {
    currentClipInfo.clear();
    if (const engine::Animator* a = animator.Get()) {
        a->GetCurrentAnimatorClipInfo(0, currentClipInfo);
    }
    // Empty covers both a missing animator and one without a clip. The list was cleared first, so
    // a clip from an earlier read cannot slip through.
    if (currentClipInfo.empty()) {
        GetLog().Warning("The animator of enemy '" + GetGameObject().Name() +
                         "' reports no clip; its attacks take 1 s");
        attackAnimLength = kNoClipAttackLength;
        return;
    }
    attackAnimLength = currentClipInfo.front().length;
}

void EnemyMovementBase::MeasureAttackIfNeeded() {
    // Infinity marks a length not yet measured. The clip's length or the 1 s fallback replaces it,
    // so later attacks keep the first value.
    if (std::isinf(attackAnimLength)) {
        SetCurrentAnimDuration();
    }
}

CharBase* EnemyMovementBase::Hero() const {
    return mainChar.Get();
}

void EnemyMovementBase::LockTargetPoint() {
    EnemyAttackBase* attack = attackBase.Get();
    CharBase* hero = Hero();
    if (attack == nullptr || hero == nullptr) {
        return;
    }
    const auto* mover = hero->GetGameObject().GetComponent<engine::CharacterController>();
    const float height = mover != nullptr ? mover->height : 0.0f;
    // Computed once, so later steps of the hero do not move it. A hero at y 0 with a controller
    // height of 2 is locked at y 1.
    attack->lastTargetPos =
        hero->GetTransform().Position() + engine::Vec3(0.0f, 0.5f * height, 0.0f);
}

void EnemyMovementBase::FaceHeroDirectly() {
    CharBase* hero = Hero();
    if (hero == nullptr) {
        return;
    }
    const engine::Vec3 self = GetTransform().Position();
    const engine::Vec3 target = hero->GetTransform().Position();
    SetFacing(engine::Vec3(target.x - self.x, 0.0f, target.z - self.z));
}

void EnemyMovementBase::SetFacing(const engine::Vec3& facing) {
    const engine::Vec3 flat(facing.x, 0.0f, facing.z);
    const float length = glm::length(flat);
    // Guards the division below: a hero straight overhead flattens to length 0 and the enemy keeps
    // its rotation. Otherwise (3, 5, 4) becomes (0.6, 0, 0.8).
    if (length <= kMinFacingLength) {
        return;
    }
    GetTransform().SetRotation(engine::LookRotation(flat / length));
}

void EnemyMovementBase::SetAnimatorTrigger(uint32_t id) {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(id);
    }
}

void EnemyMovementBase::SetAnimatorBool(uint32_t id, bool value) {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(id, value);
    }
}

void EnemyMovementBase::Describe(nlohmann::json& out) const {
    // JSON has no infinity, so -1 stands for a length not yet measured.
    out["attackAnimLength"] = std::isinf(attackAnimLength) ? -1.0f : attackAnimLength;
    out["armed"] = static_cast<bool>(enemyBase);
}

}  // namespace game
