/*
 * Holds the player's items, equipment and materials, saves them after each change and works out
 * the character's stats. An item sits either in `itemDict` or, while worn, in `equipedDict`, and
 * EquipItem moves it between the two under the same id. Awake loads the stored record or builds a
 * starting inventory. Changes to the equipment end in PushStats, which hands the new sum to the
 * scene loader's data transfer. Items in both maps need their `itemBase`, since equipping and
 * upgrading read it without a check.
 */
#include "game/progress/inventory_manager.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager_save_object.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/progress_paths.h"
#include "game/progress/save_manager.h"
#include "game/services/data_transfer.h"
#include "game/services/scene_loader.h"

namespace game {

namespace {

// The starting materials, each set to 0. GetReward spells out the same names, and the two must
// match, or a reward would open a separate entry.
constexpr const char* kRuneNames[] = {"Weapon_Rune_", "Belt_Rune_", "Helmet_Rune_", "Ring_Rune_"};

SaveManager* Saves(engine::Engine& engine) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    return provider != nullptr ? provider->GetSaveManager() : nullptr;
}

nlohmann::json DescribeItem(const ItemInstance& item) {
    return {{"id", item.id},
            {"itemBaseName", item.itemBaseName},
            {"upgCount", item.upgCount},
            {"attackDamage", item.attackDamage},
            {"attackSpeed", item.attackSpeed},
            {"armor", item.armor},
            {"hp", item.hp}};
}

}  // namespace

void InventoryManager::Awake() {
    LoadData();
}

void InventoryManager::LoadData() {
    engine::Engine& engine = GetEngine();
    InventoryManagerSaveObject record(itemRepo, GetLog());
    record.KeepUnresolved(unresolvedItems, unresolvedEquipped);
    bool exists = false;
    SaveManager* saves = Saves(engine);
    if (saves != nullptr && saves->LoadInto(record, SavePath(engine, saveFileName), exists)) {
        itemDict = std::move(*record.itemDict);
        equipedDict = std::move(*record.equippedItemDict);
        materialDict = std::move(*record.materialDict);
        lastID = record.lastID;
        // A relaunch must not start the next run without the player's equipment.
        PushStats();
        return;
    }
    // The unresolved lists are emptied along with the maps, so the fresh inventory's first save
    // carries nothing over from the failed load.
    itemDict.clear();
    equipedDict.clear();
    unresolvedItems.clear();
    unresolvedEquipped.clear();
    SetDefaultMaterials();
    // The counter restarts before the torch is added, so the torch gets id 1 and `lastID` then
    // names it for EquipItem.
    lastID = 0;
    const ItemBase* torch = itemRepo != nullptr ? itemRepo->GetItem("Torch", GetLog()) : nullptr;
    if (torch == nullptr) {
        GetLog().Warning("The item repository holds no \"Torch\" to start the inventory with");
    } else {
        AddItem(torch);
        EquipItem(lastID);
    }
    // AddItem and EquipItem save on their own; this save also covers the case without a torch.
    SaveData();
}

void InventoryManager::SaveData() {
    if (SaveManager* saves = Saves(GetEngine())) {
        InventoryManagerSaveObject record(itemDict, equipedDict, materialDict, lastID, GetLog());
        record.KeepUnresolved(unresolvedItems, unresolvedEquipped);
        saves->SaveObject(record, SavePath(GetEngine(), saveFileName));
    }
}

void InventoryManager::SetDefaultMaterials() {
    materialDict.Clear();
    for (const char* name : kRuneNames) {
        materialDict.Set(name, 0);
    }
}

int32_t InventoryManager::GetUniqueID() {
    // The raised counter is saved before the id is used, so a stop before the item is stored
    // leaves a gap in the ids rather than a repeat.
    ++lastID;
    SaveData();
    return lastID;
}

void InventoryManager::AddItem(const ItemBase* item) {
    if (item == nullptr) {
        GetLog().Warning("An item without its asset cannot be added to the inventory");
        return;
    }
    // Each added item becomes a record of its own with a new id, so two of the same base can be
    // equipped and upgraded separately.
    ItemInstance record;
    record.itemBase = item;
    record.itemBaseName = item->name;
    record.upgCount = 1;
    record.id = GetUniqueID();
    record.CalculateStats();
    itemDict.insert_or_assign(record.id, record);
    SaveData();
}

void InventoryManager::EquipItem(int32_t id) {
    auto it = itemDict.find(id);
    // An id that is already equipped is not in `itemDict`, so equipping it again changes nothing.
    if (it == itemDict.end()) {
        return;
    }
    // This is a copy, so the inserts and the erase below cannot disturb the item being equipped.
    ItemInstance item = it->second;
    const std::string& group = item.itemBase->itemGroup;
    // One item per group can be worn, so what the group holds goes back to the inventory first. If
    // item 1 is worn and item 4 of the same group is equipped, 1 returns to `itemDict` and 4
    // leaves it. Continuing from the iterator that erase returns keeps the loop valid.
    for (auto e = equipedDict.begin(); e != equipedDict.end();) {
        if (e->second.itemBase->itemGroup == group) {
            itemDict.insert_or_assign(e->first, e->second);
            e = equipedDict.erase(e);
        } else {
            ++e;
        }
    }
    equipedDict.insert_or_assign(id, item);
    itemDict.erase(id);
    SaveData();
    PushStats();
}

void InventoryManager::UpgradeWeapon(int32_t id) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    EconomyManager* economy = provider != nullptr ? provider->GetEconomyManager() : nullptr;
    // Without an economy manager the coins count as 0. The cost is at least 100 while `upgCount`
    // is 1 or more, so the branch that uses `economy` is then not entered.
    const int32_t coins = economy != nullptr ? economy->GetTotalCoin() : 0;
    for (auto* map : {&itemDict, &equipedDict}) {
        auto it = map->find(id);
        if (it == map->end()) {
            continue;
        }
        ItemInstance& item = it->second;
        // The price grows with the square of the upgrade count: 100 at 1, 400 at 2, 900 at 3. A
        // cost that passes the check is no larger than the coins held, so it fits the 32-bit cast.
        const int64_t cost = int64_t{item.upgCount} * item.upgCount * 100;
        if (coins >= cost && item.upgCount < item.itemBase->maxUpgradeCount) {
            ++item.upgCount;
            economy->SpendCoins(static_cast<int32_t>(cost));
            // The stats are recomputed once the count has gone up, so PushStats below sums the new
            // values if the item is equipped.
            item.CalculateStats();
        }
    }
    SaveData();
    PushStats();
}

// Starts from the base values on every call and adds each equipped item, so repeated calls do not
// pile bonuses up.
Stats InventoryManager::SetStats() const {
    Stats stats;
    stats.attackDamage = kBaseAttackDamage;
    stats.charachterHP = kBaseHp;
    stats.characterDefense = kBaseDefense;
    stats.attackSpeed = kBaseAttackSpeed;
    for (const auto& [id, item] : equipedDict) {
        stats.attackDamage += item.attackDamage;
        stats.charachterHP += item.hp;
        stats.characterDefense += item.armor;
        stats.attackSpeed += item.attackSpeed;
    }
    return stats;
}

// Must follow any change to the equipment, or the data transfer keeps the old stats. Without a
// loader or its data transfer the call does nothing.
void InventoryManager::PushStats() {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    SceneLoader* loader = provider != nullptr ? provider->GetSceneLoader() : nullptr;
    if (loader != nullptr && loader->dataTransfer != nullptr) {
        loader->dataTransfer->characterStats = SetStats();
    }
    // The inventory view rebuilds its grid from the live maps when it is shown.
}

void InventoryManager::AddMaterial(std::string_view name, int32_t count) {
    // An existing count is held between 0 and the 32-bit maximum, so 5 plus -8 gives 0. An unknown
    // name gets a new entry.
    if (int32_t* existing = materialDict.Find(name)) {
        const int64_t sum = int64_t{*existing} + count;
        *existing =
            static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    } else {
        materialDict.Set(name, count);
    }
    SaveData();
}

void InventoryManager::DeleteMaterial(std::string_view name, int32_t count) {
    int32_t* existing = materialDict.Find(name);
    if (existing == nullptr) {
        GetLog().Info("There is no material in this name!");
        return;
    }
    // Removing more than is held leaves 0: 4 less 10 is -6 and becomes 0, and the entry itself
    // stays.
    const int64_t rest = int64_t{*existing} - count;
    *existing =
        static_cast<int32_t>(std::clamp<int64_t>(rest, 0, std::numeric_limits<int32_t>::max()));
    SaveData();
}

void InventoryManager::GetReward(const Reward& reward) {
    AddMaterial("Weapon_Rune_", reward.weaponScroll);
    AddMaterial("Belt_Rune_", reward.beltScroll);
    AddMaterial("Helmet_Rune_", reward.helmetScroll);
    AddMaterial("Ring_Rune_", reward.ringScroll);
    // A reward without an item list still brings its runes, which were added above.
    if (reward.itemRewards == nullptr) {
        return;
    }
    for (const auto& [item, count] : *reward.itemRewards) {
        // A count of 3 adds three separate records, each with its own id; 0 or less adds none.
        for (int32_t i = 0; i < count; ++i) {
            AddItem(item);
        }
    }
}

void InventoryManager::Describe(nlohmann::json& out) const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [id, item] : itemDict) {
        items.push_back(DescribeItem(item));
    }
    nlohmann::json equipped = nlohmann::json::array();
    for (const auto& [id, item] : equipedDict) {
        equipped.push_back(DescribeItem(item));
    }
    nlohmann::json materials = nlohmann::json::array();
    for (const auto& [name, count] : materialDict.Entries()) {
        materials.push_back({{"name", name}, {"count", count}});
    }
    // Summed from the equipment at this moment, not read back from the data transfer.
    const Stats stats = SetStats();
    out["itemDict"] = std::move(items);
    out["equipedDict"] = std::move(equipped);
    out["materialDict"] = std::move(materials);
    out["lastID"] = lastID;
    out["saveFileName"] = saveFileName;
    out["unresolvedItems"] = unresolvedItems.size() + unresolvedEquipped.size();
    out["stats"] = {{"attackDamage", stats.attackDamage},
                    {"charachterHP", stats.charachterHP},
                    {"characterDefense", stats.characterDefense},
                    {"attackSpeed", stats.attackSpeed}};
}

}  // namespace game
