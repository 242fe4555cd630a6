#pragma once

#include "engine/core/math.h"

namespace engine {

class CharacterController;
class Collider;

// A collider that a character mover touched during a Move; handed to
// Component::OnControllerColliderHit of every component on the mover's object.
struct ControllerHit {
    CharacterController* controller = nullptr;  // the mover that moved
    Collider* collider = nullptr;               // what it touched; valid for the rest of the frame
    Vec3 point{0.0f};                           // contact point on the touched collider's surface
    Vec3 normal{0.0f};                          // unit normal of that surface, towards the mover
    Vec3 moveDirection{0.0f};                   // unit direction of the requested motion
    float moveLength = 0.0f;                    // distance travelled in this move before the touch
};

}  // namespace engine
