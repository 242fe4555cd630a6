/*
 * Derives an item's stats from its asset and level: at upgCount 2, base damage 10 gives 20 and
 * base attackSpeed 1 gives 0.5.
 */
#include "game/progress/item_instance.h"

#include "game/progress/item_base.h"

namespace game {

void ItemInstance::CalculateStats() {
    if (itemBase == nullptr) {
        return;
    }
    const float u = static_cast<float>(upgCount);
    attackDamage = itemBase->baseAttackDamage * u;
    attackSpeed = itemBase->baseAttackSpeed / u;
    armor = itemBase->baseArmor * u;
    hp = itemBase->baseHp * u;
}

}  // namespace game
