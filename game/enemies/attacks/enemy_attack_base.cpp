/*
 * Stores the partners and stats that the concrete attacks read, and reports the damage and the
 * locked target point.
 */
#include "game/enemies/attacks/enemy_attack_base.h"

#include <nlohmann/json.hpp>

#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_base.h"

namespace game {

void EnemyAttackBase::Setup(CharBase* charRef, EnemyBase* _enemyBase,
                            EnemyMovementBase* _movementBase) {
    mainChar = charRef;
    enemyBase = _enemyBase;
    movementBase = _movementBase;
    // Without an enemy the earlier stats stay in place, and later changes to the enemy's stats
    // need another Setup.
    if (_enemyBase != nullptr) {
        enemyStats = _enemyBase->enemyStats;
    }
}

void EnemyAttackBase::Describe(nlohmann::json& out) const {
    out["damage"] = enemyStats.damage;
    out["lastTargetPos"] = {lastTargetPos.x, lastTargetPos.y, lastTargetPos.z};
}

}  // namespace game
