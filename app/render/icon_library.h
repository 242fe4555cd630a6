#pragma once

#include <span>
#include <string_view>

#include "app/render/icon_canvas.h"

namespace app {

// The game's pictures, drawn in code: currency, items, controls and skills. A skill name
// ("skill_...") that is not listed picks its picture by what it mentions (damage, health, heal,
// speed, side or front arrows, a double volley), so new skills in the data still get one.
class IconLibrary {
public:
    // Every name painted up front.
    static std::span<const std::string_view> Names();
    // False for a name the library does not draw.
    static bool Paint(std::string_view name, IconCanvas& canvas);
};

}  // namespace app
