#pragma once

namespace game {

// An enemy's live stats; maxHealth only scales the health bar.
struct EnemyStats {
    float currentHealth = 0.0f;
    float maxHealth = 0.0f;
    float damage = 0.0f;
};

}  // namespace game
