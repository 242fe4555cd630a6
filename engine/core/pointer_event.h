#pragma once

#include "engine/core/math.h"

namespace engine {

// One touch or mouse event in screen pixels, origin at the bottom-left corner, y up.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 position{0.0f};
};

}  // namespace engine
