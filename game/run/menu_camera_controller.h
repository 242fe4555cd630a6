#pragma once

#include "engine/core/component.h"

namespace game {

// Marks the menu scene's camera; it has no behaviour of its own.
class MenuCameraController : public engine::Component {
public:
    ONETHUMB_COMPONENT(MenuCameraController)
};

}  // namespace game
