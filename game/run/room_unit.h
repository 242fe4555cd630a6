#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace game {

class RoomBase;

// A laid-out room and its place in the run, counted from 1. The empty unit has number 0 and
// no room.
struct RoomUnit {
    int32_t roomNo = 0;
    engine::Ref<RoomBase> room;
};

}  // namespace game
