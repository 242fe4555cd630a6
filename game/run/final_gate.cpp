/*
 * Runs the shared open and close steps, then makes the bar a trigger on opening and solid again on
 * closing.
 */
#include "game/run/final_gate.h"

#include "engine/physics/collider.h"

namespace game {

void FinalGate::OpenGate() {
    GateBase::OpenGate();
    if (engine::Collider* bar = obstacle.Get()) {
        bar->SetTrigger(true);
    }
}

void FinalGate::CloseGate() {
    GateBase::CloseGate();
    if (engine::Collider* bar = obstacle.Get()) {
        bar->SetTrigger(false);
    }
}

}  // namespace game
