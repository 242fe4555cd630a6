#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

// Lobs a shell from the fire point that lands on the hero's feet two seconds later. Each attack
// makes a new shell; several may be in the air at once.
class ShamanAttack : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(ShamanAttack)

    // Tuning data: the shell's template, which carries a ShamanArtillery and a rigid body.
    std::string shamanAttackTemplate;
    // The latest shell.
    engine::Ref<engine::GameObject> attackObject;
    // Tuning data: where shells start; the enemy's own origin stands in when missing.
    engine::Ref<engine::GameObject> firePoint;

    void Attack() override;

    void Start() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
