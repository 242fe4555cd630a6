#pragma once

#include <cstdint>
#include <string>

namespace game {

class ItemBase;

// One owned item: its asset, its upgrade level and the stats derived from both. The derived
// values are stored, not recomputed on load, so a save keeps what the player saw.
struct ItemInstance {
    int32_t id = 0;
    const ItemBase* itemBase = nullptr;
    std::string itemBaseName;
    int32_t upgCount = 1;
    float attackDamage = 0.0f;
    float attackSpeed = 0.0f;
    float armor = 0.0f;
    float hp = 0.0f;

    // Damage, armour and health grow with the level; the attack-speed value shrinks with it.
    // Without an asset the values stay as they are.
    void CalculateStats();
};

}  // namespace game
