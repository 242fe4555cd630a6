#pragma once

#include "game/run/room_base.h"

namespace game {

// A passage between rooms; usually without enemies, so its gate opens as it becomes active.
class Coridor : public RoomBase {
public:
    ONETHUMB_COMPONENT(Coridor)
};

}  // namespace game
