#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle: `position` is its lower-left corner, `size` its extent (y up).
struct Rect {
    Vec2 position{0.0f};
    Vec2 size{0.0f};

    Vec2 Min() const { return position; }
    Vec2 Max() const { return position + size; }
    Vec2 Center() const { return position + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Edges included, so touches on a shared border reach the element on top.
    bool Contains(const Vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
