/*
 * Adds the heal to the current health, so 95 of 100 becomes 105.
 */
#include "game/skills/current_health_upgrade.h"

#include "game/hero/char_base.h"

namespace game {

void CurrentHealthUpgrade::Upgrade(CharBase& character) {
    character.SetCharCurrentHealth(character.charStats.currentHealth + kHealPoints);
    character.SetNewHealth();
}

}  // namespace game
