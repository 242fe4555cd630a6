/*
 * Forwards the upgrade to the hero's pistol, if there is one.
 */
#include "game/skills/front_shot_upgrade.h"

#include "game/hero/pistol.h"

namespace game {

void FrontShotUpgrade::Upgrade(CharBase& character) {
    if (Pistol* pistol = HeroPistol(character)) {
        pistol->IncreaseFrontShotArrow();
    }
}

}  // namespace game
