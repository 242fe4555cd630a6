#pragma once

#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/movement/enemy_movement_base.h"

namespace gametest {

// An enemy's behaviours that only count their set-ups, so a test sees when an enemy was woken.
class CountingMovement : public game::EnemyMovementBase {
public:
    ONETHUMB_COMPONENT(CountingMovement)
    void Setup(game::CharBase* hero, game::EnemyBase* enemy, game::EnemyAttackBase* attack,
               engine::CharacterController* controller) override {
        EnemyMovementBase::Setup(hero, enemy, attack, controller);
        ++setups;
    }
    int setups = 0;
};

class CountingAttack : public game::EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(CountingAttack)
    void Setup(game::CharBase* hero, game::EnemyBase* enemy,
               game::EnemyMovementBase* movement) override {
        EnemyAttackBase::Setup(hero, enemy, movement);
        ++setups;
    }
    int setups = 0;
};

}  // namespace gametest
