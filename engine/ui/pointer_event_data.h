#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about one pointer event. Positions are screen pixels with the
// origin at the bottom-left corner and y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    // Movement since this pointer's previous event.
    Vec2 delta{0.0f};
    // Where the pointer went down.
    Vec2 pressPosition{0.0f};
    // `position` in units of the receiving element's canvas, origin at its bottom-left corner.
    Vec2 canvasPosition{0.0f};
    // True once the pointer has moved past the drag threshold (or at once for handlers that
    // do not use it).
    bool dragging = false;
    // The topmost raycast target under the pointer; valid during the call only.
    GameObject* hitObject = nullptr;
};

}  // namespace engine
