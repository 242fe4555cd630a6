/*
 * Registers a handler for the "ParentAttack" message on waking and turns each message into a
 * strike by the linked behaviours.
 */
#include "game/enemies/attacks/child_attack.h"

#include <nlohmann/json.hpp>

#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/hero/char_battle.h"

namespace game {

void ChildAttack::Awake() {
    AnswerMessage("ParentAttack", [this] { ParentAttack(); });
}

void ChildAttack::ParentAttack() {
    // Each link is resolved when the event arrives, and one that yields null is skipped without a
    // warning.
    if (EnemyAttackBase* attack = parentEnemyAttackScript.Get()) {
        attack->Attack();
    }
    if (CharBattle* battle = parentCharAttackScript.Get()) {
        battle->Fire();
    }
}

void ChildAttack::Describe(nlohmann::json& out) const {
    out["parentEnemyAttackScript"] = static_cast<bool>(parentEnemyAttackScript);
    out["parentCharAttackScript"] = static_cast<bool>(parentCharAttackScript);
}

}  // namespace game
