#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// items.json: the item assets of the game, in the repository's order.
//
//   {"items": [{"name": "Torch", "kind": "Torch", "itemName": "Old Torch",
//               "itemGroup": "Weapon", "itemUpgradeCount": 0, "maxUpgradeCount": 5,
//               "baseAttackDamage": 5, "baseAttackSpeed": 1, "baseArmor": 0, "baseHp": 10,
//               "itemImage": "sword", "itemImageFrame": "panel"}, ...]}
//
// "name" is the asset's object name, the key everything else finds the item by; "kind" is the
// asset kind (Torch, Helmet, Ring, Belt), which fixes the group: a Torch is a "Weapon".
class ItemsFile {
public:
    static constexpr const char* kFileName = "items.json";

    // Appends the items to `data`; false with the first problem in `error`.
    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
