#pragma once

#include "game/run/gate_base.h"

namespace game {

// A gate without a bar: only the animation and the effect mark it open.
class FenceGate : public GateBase {
public:
    ONETHUMB_COMPONENT(FenceGate)
};

}  // namespace game
