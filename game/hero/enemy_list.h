#pragma once

#include <vector>

#include "game/hero/enemy_ref.h"

namespace game {

// A room's enemies. The room, the hero and its targeting hold the same list object, so an
// enemy the room removes disappears from all of them.
using EnemyList = std::vector<EnemyRef>;

}  // namespace game
