#include "game/progress/inventory_manager.h"

#include <algorithm>

#include "game/progress/item_base.h"

namespace game {

void InventoryManager::AddItem(const ItemBase* item) {
    ItemInstance record;
    record.itemBase = item;
    record.itemBaseName = item != nullptr ? item->name : std::string();
    record.upgCount = 1;
    record.id = GetUniqueID();
    record.CalculateStats();
    itemDict.insert_or_assign(record.id, record);
}

void InventoryManager::AddMaterial(std::string_view name, int32_t count) {
    auto it = materialDict.find(name);
    if (it != materialDict.end()) {
        it->second = std::max(0, it->second + count);
    } else {
        materialDict.emplace(std::string(name), count);
    }
}

void InventoryManager::GetReward(const Reward& reward) {
    AddMaterial("Weapon_Rune_", reward.weaponScroll);
    AddMaterial("Belt_Rune_", reward.beltScroll);
    AddMaterial("Helmet_Rune_", reward.helmetScroll);
    AddMaterial("Ring_Rune_", reward.ringScroll);
    if (reward.itemRewards == nullptr) {
        return;
    }
    for (const auto& [item, count] : *reward.itemRewards) {
        for (int32_t i = 0; i < count; ++i) {
            AddItem(item);
        }
    }
}

}  // namespace game
