/*
 * Adds a physical bar to the shared gate steps: opening turns its collider into a trigger, closing
 * makes it solid again.
 */
#include "game/run/gate.h"

#include "engine/physics/collider.h"

namespace game {

void Gate::OpenGate() {
    GateBase::OpenGate();
    if (engine::Collider* bar = obstacle.Get()) {
        bar->SetTrigger(true);
    }
}

void Gate::CloseGate() {
    GateBase::CloseGate();
    if (engine::Collider* bar = obstacle.Get()) {
        bar->SetTrigger(false);
    }
}

}  // namespace game
