#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/services/enemy_stats.h"

namespace game {

class CharBase;
class EnemyBase;
class EnemyMovementBase;

// What an enemy does when it strikes. The movement behaviour drives it: FollowStarted and
// Follow during its follow phase, the locked target point into lastTargetPos, and the attack
// clip's event into Attack.
class EnemyAttackBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(EnemyAttackBase)

    engine::Ref<CharBase> mainChar;
    engine::Ref<EnemyBase> enemyBase;
    engine::Ref<EnemyMovementBase> movementBase;
    // Only damage is used by the attacks.
    EnemyStats enemyStats;
    // The hero's mid-body point as locked by the movement behaviour; every aimed attack aims here.
    engine::Vec3 lastTargetPos{0.0f};

    // Keeps the partners and a copy of the enemy's stats as they are now.
    virtual void Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyMovementBase* _movementBase);
    // Strike now (the attack event).
    virtual void Attack() {}
    // Once per frame of the follow phase.
    virtual void Follow() {}
    // At the start of each follow phase.
    virtual void FollowStarted() {}

    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
