/*
 * Passes the upgrade on to the hero's pistol when one exists.
 */
#include "game/skills/multi_shot_upgrade.h"

#include "game/hero/pistol.h"

namespace game {

void MultiShotUpgrade::Upgrade(CharBase& character) {
    if (Pistol* pistol = HeroPistol(character)) {
        pistol->IncreaseMultipleShotArrow();
    }
}

}  // namespace game
