#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/progress/item_instance.h"
#include "game/progress/material_map.h"
#include "game/services/reward.h"
#include "game/services/stats.h"

namespace game {

class ItemBase;
class ItemRepo;

// What the player owns: items (unequipped and equipped, one equipped per item group) and
// material counts, kept in "/InventoryManager". It turns the equipped set into the Stats the
// next run starts from.
class InventoryManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(InventoryManager)

    static constexpr float kBaseAttackDamage = 10.0f;
    static constexpr float kBaseHp = 50.0f;
    static constexpr float kBaseDefense = 0.0f;
    static constexpr float kBaseAttackSpeed = 1.0f;

    // Scene wiring: the game's item repository (an asset that outlives the scene).
    ItemRepo* itemRepo = nullptr;
    std::map<int32_t, ItemInstance> itemDict;
    std::map<int32_t, ItemInstance> equipedDict;
    MaterialMap materialDict;
    int32_t lastID = 0;
    std::string saveFileName = "/InventoryManager";
    // Stored records whose asset the repository lacks: kept and written back unchanged,
    // shown and counted nowhere.
    std::vector<ItemInstance> unresolvedItems;
    std::vector<ItemInstance> unresolvedEquipped;

    void AddItem(const ItemBase* item);
    // Moves the item from the inventory to the equipped set, sending the equipped item of
    // its group back. An id the inventory lacks changes nothing.
    void EquipItem(int32_t id);
    // Costs level x level x 100 coins, up to the item's highest level.
    void UpgradeWeapon(int32_t id);
    // The equipment totals of the equipped set.
    Stats SetStats() const;
    // Known names never fall below 0; a new name takes the count as it is.
    void AddMaterial(std::string_view name, int32_t count);
    void DeleteMaterial(std::string_view name, int32_t count);
    // The scrolls become rune materials and every earned item is added as often as counted.
    void GetReward(const Reward& reward);

    std::map<int32_t, ItemInstance>& GetInventory() { return itemDict; }
    std::map<int32_t, ItemInstance>& GetEquipmentItems() { return equipedDict; }
    MaterialMap& GetMaterials() { return materialDict; }

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

private:
    void LoadData();
    void SaveData();
    int32_t GetUniqueID();
    void SetDefaultMaterials();
    // The next run starts from the equipped set.
    void PushStats();
};

}  // namespace game
