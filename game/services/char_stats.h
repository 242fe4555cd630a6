#pragma once

namespace game {

// The hero's live stats. A heal may lift currentHealth above maxHealth.
struct CharStats {
    float currentHealth = 0.0f;
    float maxHealth = 0.0f;
    float damage = 0.0f;
    float armor = 0.0f;  // held, but no damage computation reads it
};

}  // namespace game
