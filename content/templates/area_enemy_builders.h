#pragma once

#include <vector>

#include "content/kit/area_attacks_file.h"

namespace engine {
class Engine;
}

namespace content {

// The four enemies that strike with lines and areas, with their looks and behaviour tuning;
// their stats come from AreaAttacksFile. AreaAttackTemplates describes each of them.
class AreaEnemyBuilders {
public:
    // The animator files of the projectile enemies serve these too: the walker's for the
    // walking two, the turret's for the standing two.
    static constexpr const char* kWalkerAnimator = "enemy_animator_walker.json";
    static constexpr const char* kStandingAnimator = "enemy_animator_turret.json";

    // Each of the four that `stats` holds an entry for, in the order of AreaAttacksFile::kNames.
    static void Register(engine::Engine& engine,
                         const std::vector<AreaAttacksFile::AreaEnemy>& stats);
};

}  // namespace content
