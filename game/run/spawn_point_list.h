#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

// Places where beaming enemies may reappear. A point is held through its object so that a
// destroyed point reads as absent; the position is its transform's.
using SpawnPointList = std::vector<engine::Ref<engine::GameObject>>;

}  // namespace game
