/*
 * Raises the hero's damage by a tenth of the base damage that the skill manager holds. Without a
 * locator or skill manager the hero stays unchanged.
 */
#include "game/skills/attack_damage_upgrade.h"

#include "game/hero/char_base.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_manager.h"

namespace game {

void AttackDamageUpgrade::Upgrade(CharBase& character) {
    ManagerProvider* provider = ManagerProvider::Instance(character.GetEngine());
    SkillManager* skills = provider != nullptr ? provider->GetSkillManager() : nullptr;
    if (skills == nullptr) {
        return;
    }
    upgradedAttackDamage = character.charStats.damage;
    baseAttackDamage = skills->GetBaseAttackDamage();
    // The step comes from the base, not the current value: with base 50, damage goes 50, 55, 60.
    upgradedAttackDamage = baseAttackDamage * 0.1f + upgradedAttackDamage;
    character.SetCharAttackDamage(upgradedAttackDamage);
}

}  // namespace game
