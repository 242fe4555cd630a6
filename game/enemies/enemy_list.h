#pragma once

#include <vector>

#include "engine/core/object.h"

namespace game {

class EnemyBase;

// A room's enemies. The room, the hero and its targeting hold the same list object, so an
// enemy the room removes disappears from all of them.
using EnemyList = std::vector<engine::Ref<EnemyBase>>;

}  // namespace game
