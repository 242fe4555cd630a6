#pragma once

#include "engine/core/component.h"

namespace game {

class EnemyBase;

// What an enemy knows of the room it belongs to: where its death goes. The room (RoomBase)
// takes it from there, world manager included, so a death travels one road.
class EnemyRoomBase : public engine::Component {
public:
    // Called by a dying enemy on its room, after its death effect and haptic feedback.
    virtual void EnemyDied(EnemyBase* deadEnemy) = 0;
};

}  // namespace game
