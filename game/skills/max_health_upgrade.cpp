/*
 * Raises the hero's maximum health by a tenth of the skill manager's base value, then calls
 * SetNewHealth. Without a skill manager nothing changes.
 */
#include "game/skills/max_health_upgrade.h"

#include "game/hero/char_base.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_manager.h"

namespace game {

void MaxHealthUpgrade::Upgrade(CharBase& character) {
    ManagerProvider* provider = ManagerProvider::Instance(character.GetEngine());
    SkillManager* skills = provider != nullptr ? provider->GetSkillManager() : nullptr;
    if (skills == nullptr) {
        return;
    }
    upgradedMaxHealth = character.charStats.maxHealth;
    baseMaxHealth = skills->GetBaseMaxHealth();
    // With base 200 and a current maximum of 220 the result is 240, not 242.
    upgradedMaxHealth = baseMaxHealth * 0.1f + upgradedMaxHealth;
    character.SetCharMaxHealth(upgradedMaxHealth);
    character.SetNewHealth();
}

}  // namespace game
