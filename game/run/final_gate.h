#pragma once

#include "engine/core/object.h"
#include "game/run/gate_base.h"

namespace game {

// The end of the level: the hero entering it wins the run, without fade or move.
class FinalGate : public GateBase {
public:
    ONETHUMB_COMPONENT(FinalGate)

    engine::Ref<engine::Collider> obstacle;

    void OpenGate() override;
    void CloseGate() override;
};

}  // namespace game
