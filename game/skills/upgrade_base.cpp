/*
 * Finds the hero's pistol for upgrades that change it. A missing battle component, an empty weapon
 * slot and a weapon of another type all end in null, which callers must check.
 */
#include "game/skills/upgrade_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/pistol.h"

namespace game {

Pistol* UpgradeBase::HeroPistol(CharBase& character) {
    CharBattle* battle = character.GetGameObject().GetComponent<CharBattle>();
    Pistol* pistol = battle != nullptr ? dynamic_cast<Pistol*>(battle->weapon.Get()) : nullptr;
    if (pistol == nullptr) {
        character.GetLog().Warning("The hero has no pistol to upgrade!!!!");
    }
    return pistol;
}

}  // namespace game
