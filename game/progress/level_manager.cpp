#include "game/progress/level_manager.h"

namespace game {

void LevelManager::SetMaxLevel(bool isSuccess) {
    if (isSuccess && currentLevel >= level) {
        ++level;
    }
    if (level > kLastLevel) {
        level = kLastLevel;
    }
}

}  // namespace game
