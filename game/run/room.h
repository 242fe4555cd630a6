#pragma once

#include "game/run/room_base.h"

namespace game {

// The ordinary combat room.
class Room : public RoomBase {
public:
    ONETHUMB_COMPONENT(Room)

    void Enter() override;

protected:
    void CheckRoomCompleted() override;
};

}  // namespace game
