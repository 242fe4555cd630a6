/*
 * Carries the inventory between its maps and JSON by way of plain lists. For saving, Serialize
 * copies maps and unresolved records into the lists and WriteFields writes those, so Serialize has
 * to run first. For loading, ReadFields checks the JSON and fills the lists, then Deserialize
 * rebuilds the maps from them. The containers are reached through pointers, which lead either to
 * this object's own members or to the caller's.
 */
#include "game/progress/inventory_manager_save_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/json_reader.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"

namespace game {

namespace {

// The asset pointer is not stored; itemBaseName is the key by which loading finds the asset again.
// ReadItems refuses an entry that lacks any of the other keys written here.
SaveJson ItemToJson(const ItemInstance& item) {
    SaveJson o = SaveJson::object();
    o["id"] = item.id;
    // Where the engine's own serializer would name the asset object; nothing reads it back.
    o["itemBase"] = SaveJson{{"instanceID", 0}};
    o["itemBaseName"] = item.itemBaseName;
    o["upgCount"] = item.upgCount;
    o["attackDamage"] = item.attackDamage;
    o["attackSpeed"] = item.attackSpeed;
    o["armor"] = item.armor;
    o["hp"] = item.hp;
    return o;
}

SaveJson ListToJson(const std::vector<ItemInstance>& list) {
    SaveJson a = SaveJson::array();
    for (const ItemInstance& item : list) {
        a.push_back(ItemToJson(item));
    }
    return a;
}

// Stops at the first bad entry with a reason. By then `out` may already hold the entries before
// it, so ReadFields passes in temporaries.
bool ReadItems(const engine::JsonReader& in, std::string_view key, std::vector<ItemInstance>& out,
               std::string& reason) {
    std::optional<std::vector<engine::JsonReader>> entries = in.GetArray(key);
    if (!entries) {
        reason = in.Error();
        return false;
    }
    out.clear();
    for (const engine::JsonReader& entry : *entries) {
        if (!entry.IsObject()) {
            reason = std::string(key) + " holds an entry that is not an item";
            return false;
        }
        ItemInstance item;
        const std::optional<int32_t> id = entry.GetInt("id");
        const std::optional<std::string> name = entry.GetString("itemBaseName");
        const std::optional<int32_t> upgrades = entry.GetInt("upgCount");
        const std::optional<float> damage = entry.GetFloat("attackDamage");
        const std::optional<float> speed = entry.GetFloat("attackSpeed");
        const std::optional<float> armor = entry.GetFloat("armor");
        const std::optional<float> hp = entry.GetFloat("hp");
        if (!id || !name || !upgrades || !damage || !speed || !armor || !hp) {
            reason = in.Error();
            return false;
        }
        // An upgCount of 0 would become the divisor in ItemInstance::CalculateStats, and 0 is the
        // id of an ItemInstance that was never given one.
        if (*id < 1 || *upgrades < 1) {
            reason = entry.Where() + " has id " + std::to_string(*id) + " and upgCount " +
                     std::to_string(*upgrades) + "; both must be 1 or more";
            return false;
        }
        item.id = *id;
        item.itemBaseName = *name;
        item.upgCount = *upgrades;
        item.attackDamage = *damage;
        item.attackSpeed = *speed;
        item.armor = *armor;
        item.hp = *hp;
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

// The pointers lead to members of this very object, so a copy of it would still work on the
// original's containers.
InventoryManagerSaveObject::InventoryManagerSaveObject(ItemRepo* repo, engine::Log& log)
    : itemDict(&ownItems_),
      equippedItemDict(&ownEquipped_),
      materialDict(&ownMaterials_),
      unresolvedItems(&ownUnresolvedItems_),
      unresolvedEquipped(&ownUnresolvedEquipped_),
      repo_(repo),
      log_(log) {}

// The caller's containers must outlive this object, and Serialize updates names inside them.
// `repo_` stays null here, so Deserialize would find no assets and treat the records as
// unresolved.
InventoryManagerSaveObject::InventoryManagerSaveObject(ItemMap& items, ItemMap& equipped,
                                                       MaterialMap& materials, int32_t lastId,
                                                       engine::Log& log)
    : itemDict(&items),
      equippedItemDict(&equipped),
      materialDict(&materials),
      lastID(lastId),
      unresolvedItems(&ownUnresolvedItems_),
      unresolvedEquipped(&ownUnresolvedEquipped_),
      log_(log) {}

// Has to come before Serialize or Deserialize; otherwise the unresolved records are taken from, or
// put into, this object's own vectors.
void InventoryManagerSaveObject::KeepUnresolved(std::vector<ItemInstance>& items,
                                                std::vector<ItemInstance>& equipped) {
    unresolvedItems = &items;
    unresolvedEquipped = &equipped;
}

void InventoryManagerSaveObject::ToList(const ItemMap& map,
                                        const std::vector<ItemInstance>& unresolved,
                                        std::vector<ItemInstance>& list) {
    list.clear();
    for (const auto& [id, item] : map) {
        list.push_back(item);
    }
    // Known records come first in ascending id order, as the map yields them, followed by the
    // unresolved ones in the order they were kept.
    list.insert(list.end(), unresolved.begin(), unresolved.end());
}

void InventoryManagerSaveObject::Serialize() {
    // The live records learn their asset's current name, so the file always matches it.
    for (ItemMap* map : {itemDict, equippedItemDict}) {
        for (auto& [id, item] : *map) {
            if (item.itemBase != nullptr) {
                item.itemBaseName = item.itemBase->name;
            }
        }
    }
    ToList(*itemDict, *unresolvedItems, itemList);
    ToList(*equippedItemDict, *unresolvedEquipped, equippedItemList);
    if (materialDict->Empty()) {
        return;
    }
    // Both lists are filled in one pass, so the same index names a material and its count.
    materialNames.clear();
    materialCount.clear();
    for (const auto& [name, count] : materialDict->Entries()) {
        materialNames.push_back(name);
        materialCount.push_back(count);
    }
}

// Searches both maps and both unresolved lists, because an id may occur only once across all four.
bool InventoryManagerSaveObject::Holds(int32_t id) const {
    const auto same = [id](const ItemInstance& item) { return item.id == id; };
    return itemDict->contains(id) || equippedItemDict->contains(id) ||
           std::any_of(unresolvedItems->begin(), unresolvedItems->end(), same) ||
           std::any_of(unresolvedEquipped->begin(), unresolvedEquipped->end(), same);
}

// The first record with an id wins. Deserialize reads itemList first, so if id 4 stands in both
// lists, the unequipped record stays and the equipped one is dropped. Stored stats are taken as
// they are, not recalculated.
void InventoryManagerSaveObject::FromList(const std::vector<ItemInstance>& list, ItemMap& map,
                                          std::vector<ItemInstance>& unresolved) {
    for (const ItemInstance& stored : list) {
        // An id held twice, also across the two lists, would break "one record per id".
        if (Holds(stored.id)) {
            log_.Warning("Duplicate Item ID");
            continue;
        }
        ItemInstance item = stored;
        item.itemBase = repo_ != nullptr ? repo_->GetItem(item.itemBaseName, log_) : nullptr;
        if (item.itemBase == nullptr) {
            unresolved.push_back(std::move(item));
            continue;
        }
        map.emplace(item.id, std::move(item));
    }
}

void InventoryManagerSaveObject::MaterialsFromLists() {
    materialDict->Clear();
    // With names A, B, A and counts 5, 2, 9, 7, three pairs are examined: A gets 5, B gets 2 and
    // the second A is skipped, so the warning reports 3 names, 4 counts and 2 materials kept.
    const size_t pairs = std::min(materialNames.size(), materialCount.size());
    bool repeated = false;
    for (size_t i = 0; i < pairs; ++i) {
        if (materialDict->Contains(materialNames[i])) {
            repeated = true;
            continue;
        }
        materialDict->Set(materialNames[i], materialCount[i]);
    }
    if (repeated || materialNames.size() != materialCount.size()) {
        log_.Warning("InventoryManager: " + std::to_string(materialNames.size()) +
                     " material names and " + std::to_string(materialCount.size()) + " counts" +
                     (repeated ? ", a name repeated" : "") + "; kept the " +
                     std::to_string(materialDict->Size()) + " materials that pair up");
    }
}

void InventoryManagerSaveObject::Deserialize() {
    MaterialsFromLists();
    // All four containers are emptied before either list is read, since Holds searches them all
    // and leftovers would turn stored records into duplicates.
    itemDict->clear();
    equippedItemDict->clear();
    unresolvedItems->clear();
    unresolvedEquipped->clear();
    FromList(itemList, *itemDict, *unresolvedItems);
    FromList(equippedItemList, *equippedItemDict, *unresolvedEquipped);
    // Ids are never handed out twice, even when the stored last id fell behind.
    for (const auto* list : {&itemList, &equippedItemList}) {
        for (const ItemInstance& item : *list) {
            // A stored lastID of 3 beside items 2 and 7 becomes 7. Scanning the lists instead of
            // the maps lets unresolved records count too.
            lastID = std::max(lastID, item.id);
        }
    }
}

void InventoryManagerSaveObject::WriteFields(SaveJson& out) const {
    out["itemList"] = ListToJson(itemList);
    out["equippedItemList"] = ListToJson(equippedItemList);
    out["materialNames"] = materialNames;
    out["materialCount"] = materialCount;
    out["lastID"] = lastID;
}

bool InventoryManagerSaveObject::ReadFields(const engine::JsonReader& in, std::string& reason) {
    // Everything is read into locals first, so a refused file leaves the lists and lastID as they
    // were.
    std::vector<ItemInstance> items;
    std::vector<ItemInstance> equipped;
    if (!ReadItems(in, "itemList", items, reason) ||
        !ReadItems(in, "equippedItemList", equipped, reason)) {
        return false;
    }
    std::optional<std::vector<std::string>> names = in.GetStringList("materialNames");
    std::optional<std::vector<int32_t>> counts = in.GetIntList("materialCount");
    const std::optional<int32_t> last = in.GetInt("lastID");
    if (!names || !counts || !last) {
        reason = in.Error();
        return false;
    }
    if (*last < 0) {
        reason = "lastID is negative";
        return false;
    }
    itemList = std::move(items);
    equippedItemList = std::move(equipped);
    materialNames = std::move(*names);
    materialCount = std::move(*counts);
    lastID = *last;
    return true;
}

}  // namespace game
