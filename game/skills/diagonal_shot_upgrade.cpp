/*
 * Hands the upgrade to the hero's pistol; without a pistol nothing happens.
 */
#include "game/skills/diagonal_shot_upgrade.h"

#include "game/hero/pistol.h"

namespace game {

void DiagonalShotUpgrade::Upgrade(CharBase& character) {
    if (Pistol* pistol = HeroPistol(character)) {
        pistol->IncreaseDiagonalShotArrow();
    }
}

}  // namespace game
