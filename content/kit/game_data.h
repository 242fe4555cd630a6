#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/area_attacks_file.h"
#include "content/kit/boss_def.h"
#include "content/kit/enemy_def.h"
#include "content/kit/level_def.h"
#include "content/kit/progress_def.h"
#include "content/kit/room_def.h"
#include "content/kit/skill_list.h"
#include "content/kit/theme_def.h"
#include "game/progress/item_base.h"
#include "game/services/stats.h"

namespace engine {
class AnimatorController;
}

namespace content {

// Everything the data loader read and checked. Look-ups by name give none for a name the
// data does not hold; after a successful load every cross reference resolves.
struct GameData {
    // The item assets, in authored order; each is of its kind (Torch, Helmet, Ring, Belt).
    std::vector<std::unique_ptr<game::ItemBase>> items;
    // The transfer record's authored values.
    game::Stats startStats;
    int32_t startLevel = 1;
    bool startLevelCompleted = false;
    // The menu's energy and coin tuning.
    ProgressDef progress;
    std::vector<EnemyDef> enemies;
    // The stats of the enemies that strike with lines and areas.
    std::vector<AreaAttacksFile::AreaEnemy> areaEnemies;
    // The skills a level-up offers.
    std::shared_ptr<const SkillList> skills;
    // Every animator controller of the folder, by file name, as it was checked.
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> animators;
    std::vector<BossDef> bosses;
    std::vector<RoomDef> rooms;
    std::vector<ThemeDef> themes;
    std::vector<LevelDef> levels;

    const RoomDef* FindRoom(std::string_view name) const;
    const ThemeDef* FindTheme(std::string_view name) const;
    const LevelDef* FindLevel(std::string_view scene) const;
    const BossDef* FindBoss(std::string_view name) const;
    const EnemyDef* FindEnemy(std::string_view name) const;
    // None for a file the folder does not hold.
    std::shared_ptr<const engine::AnimatorController> FindAnimator(std::string_view file) const;
};

}  // namespace content
