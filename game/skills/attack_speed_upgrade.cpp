/*
 * Raises the animator's "AttackSpeed" parameter by a fixed step, or warns and changes nothing when
 * the hero has no animator.
 */
#include "game/skills/attack_speed_upgrade.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hero/char_base.h"

namespace game {

namespace {

constexpr uint32_t kAttackSpeed = engine::Animator::StringToHash("AttackSpeed");

}  // namespace

void AttackSpeedUpgrade::Upgrade(CharBase& character) {
    engine::Animator* animator =
        character.GetGameObject().GetComponentInChildren<engine::Animator>();
    if (animator == nullptr) {
        character.GetLog().Warning("The hero has no animator to speed up!!!!");
        return;
    }
    // Starts from the animator's own value, so repeated upgrades add up: 1.0 becomes 1.1, then
    // 1.2.
    currentAttackSpeed = animator->GetFloat(kAttackSpeed) + kStep;
    animator->SetFloat(kAttackSpeed, currentAttackSpeed);
}

}  // namespace game
