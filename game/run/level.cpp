/*
 * Passes completion on to LevelBase, which reports it to the world manager.
 */
#include "game/run/level.h"

namespace game {

void Level::LevelCompleted() {
    LevelBase::LevelCompleted();
}

}  // namespace game
