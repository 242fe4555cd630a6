#pragma once

#include <span>
#include <string_view>

#include "app/render/icon_canvas.h"

namespace app {

// The pictures of the items and of the rune materials. Each group sits on a plate of its own
// colour (weapons red, helmets blue, rings violet, belts green) so the groups tell apart at a
// glance; the object on the plate tells the items of a group apart. Items are named by their
// picture name in the item data ("item_torch", ...), runes by their material name
// ("Weapon_Rune_", "Helmet_Rune_", "Ring_Rune_", "Belt_Rune_").
class ItemIcons {
public:
    static std::span<const std::string_view> Names();
    // False for a name that is not an item's or a rune's.
    static bool Paint(std::string_view name, IconCanvas& canvas);
};

}  // namespace app
