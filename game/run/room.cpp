/*
 * Forwards entry and the completion check to RoomBase without changes.
 */
#include "game/run/room.h"

namespace game {

void Room::Enter() {
    RoomBase::Enter();
}

void Room::CheckRoomCompleted() {
    RoomBase::CheckRoomCompleted();
}

}  // namespace game
