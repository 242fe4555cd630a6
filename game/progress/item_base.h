#pragma once

#include <cstdint>
#include <string>

namespace game {

// An item's authored data. Assets are owned by the content layer and live for the whole
// application; everything else refers to them by pointer. `name` is the asset's object name,
// the key under which the repository, the save file and the code find the item; `itemName`
// is only what the detail view shows.
class ItemBase {
public:
    ItemBase() = default;
    explicit ItemBase(std::string assetName) : name(std::move(assetName)) {}
    virtual ~ItemBase() = default;

    std::string name;
    std::string itemName;
    std::string itemGroup;  // "Weapon", "Helmet", "Ring" or "Belt"
    int32_t itemUpgradeCount = 0;
    int32_t maxUpgradeCount = 0;
    float baseAttackDamage = 0.0f;
    float baseAttackSpeed = 0.0f;
    float baseArmor = 0.0f;
    float baseHp = 0.0f;
    std::string itemImage;       // sprite name
    std::string itemImageFrame;  // sprite name
};

}  // namespace game
