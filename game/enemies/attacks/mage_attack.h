#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

class MageAttackObject;

// Marks the ground where the hero stood when the follow phase began and sets off a blast there
// at the attack event. One area at a time: the next is made once the last has gone.
class MageAttack : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(MageAttack)

    // The current area object; absent when none exists.
    engine::Ref<engine::GameObject> attackObject;
    // Tuning data: the area object's template, which carries a MageAttackObject.
    std::string mageAttack;
    engine::Ref<MageAttackObject> mageAttackScript;

    void Follow() override;
    void Attack() override;

    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
