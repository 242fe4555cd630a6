#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "game/enemies/movement/enemy_movement_base.h"

namespace game {

// Stands its ground: faces and tracks the hero, locks, attacks, and repeats.
class Static : public EnemyMovementBase {
public:
    ONETHUMB_COMPONENT(Static)

    bool isFollowing = false;
    uint32_t attackHash = 0;
    // Editable.
    float reAttackInterval = 0.3f;
    float minFollowDuration = 2.0f;
    float maxFollowDuration = 4.0f;
    float lockedDuration = 0.5f;

    void Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
               engine::CharacterController* controller) override;

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine AttackRoutine();
};

}  // namespace game
