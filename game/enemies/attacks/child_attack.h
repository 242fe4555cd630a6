#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CharBattle;
class EnemyAttackBase;

// Sits on an animated child object and passes the animation's attack event ("ParentAttack")
// on to the behaviour that must act on it.
class ChildAttack : public engine::Component {
public:
    ONETHUMB_COMPONENT(ChildAttack)

    // Optional; set in the template.
    engine::Ref<EnemyAttackBase> parentEnemyAttackScript;
    engine::Ref<CharBattle> parentCharAttackScript;

    // Both are called when both are set.
    void ParentAttack();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
