#pragma once

#include "engine/core/object.h"
#include "game/run/gate_base.h"

namespace game {

// A gate with a physical bar: solid while closed, a trigger volume the hero walks into while
// open.
class Gate : public GateBase {
public:
    ONETHUMB_COMPONENT(Gate)

    engine::Ref<engine::Collider> obstacle;

    void OpenGate() override;
    void CloseGate() override;
};

}  // namespace game
