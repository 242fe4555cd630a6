#pragma once

namespace content {

// What a soldier enemy holds out, deals and is worth, as authored.
struct SoldierStats {
    float maxHealth;        // health points, also the starting health
    float damage;           // what one attack deals
    int gold;               // kill reward
    int exp;                // kill reward
    float collisionDamage;  // per body contact with the hero
};

}  // namespace content
