#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/progress/item_instance.h"
#include "game/services/reward.h"

namespace game {

class ItemBase;

// What the player owns: items and material counts.
class InventoryManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(InventoryManager)

    std::map<int32_t, ItemInstance> itemDict;
    std::map<std::string, int32_t, std::less<>> materialDict;
    int32_t lastID = 0;

    void AddItem(const ItemBase* item);
    // Known names never fall below 0; a new name takes the count as it is.
    void AddMaterial(std::string_view name, int32_t count);
    // The scrolls become rune materials and every earned item is added as often as counted.
    void GetReward(const Reward& reward);

private:
    int32_t GetUniqueID() { return ++lastID; }
};

}  // namespace game
