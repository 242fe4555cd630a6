#pragma once

#include <string>

#include "content/kit/enemy_def.h"

namespace content {

// A boss as authored in bosses.json: an enemy of enemies.json ("base") made bigger and
// stronger, with a headpiece of its own. `enemy` is the base's definition with the boss's
// values ("maxHealth", "damage", "gold", "exp", "collisionDamage", "size", "color",
// "moveSpeed") laid over it.
struct BossDef {
    std::string base;
    std::string crown = "Crown";  // "Crown", "Horns", "Spikes" or "Halo"
    EnemyDef enemy;
};

}  // namespace content
