#pragma once

#include "engine/core/component.h"

namespace game {

// Pins the frame rate at 70 with vertical sync off. Its start step comes after the world
// manager's creation step (which asks for 60), so 70 stays in force.
class FrameRateFixer : public engine::Component {
public:
    ONETHUMB_COMPONENT(FrameRateFixer)

    void Start() override;
};

}  // namespace game
