#pragma once

#include <span>
#include <string_view>

#include "app/render/icon_canvas.h"

namespace app {

// The game's pictures, drawn in code: currency, items, controls and skills. Skill names
// ("skill_...") pick their picture by what they mention (damage, health, heal, speed, arrows).
class IconLibrary {
public:
    // Every name painted up front.
    static std::span<const std::string_view> Names();
    // False for a name the library does not draw.
    static bool Paint(std::string_view name, IconCanvas& canvas);
};

}  // namespace app
