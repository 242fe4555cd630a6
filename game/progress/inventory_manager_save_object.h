#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/progress/item_instance.h"
#include "game/progress/material_map.h"
#include "game/progress/save_obj.h"

namespace engine {
class Log;
}

namespace game {

class ItemRepo;

// "/InventoryManager": owned and equipped items, material counts and the last id handed out.
// The maps are not written; the lists are their written mirrors.
//
// Records whose asset the repository does not know (content changed since the save) are kept
// in the unresolved lists: they are written back unchanged after the known ones of their list,
// so a later version of the content can find them again, and nothing else sees them.
class InventoryManagerSaveObject : public SaveObj {
public:
    using ItemMap = std::map<int32_t, ItemInstance>;

    // A record of its own, for loading: Deserialize finds the assets in `repo`.
    InventoryManagerSaveObject(ItemRepo* repo, engine::Log& log);
    // A record over the caller's maps themselves, for saving.
    InventoryManagerSaveObject(ItemMap& items, ItemMap& equipped, MaterialMap& materials,
                               int32_t lastId, engine::Log& log);
    // The caller's unresolved records to write back (or to load into).
    void KeepUnresolved(std::vector<ItemInstance>& items, std::vector<ItemInstance>& equipped);

    ItemMap* itemDict;
    ItemMap* equippedItemDict;
    MaterialMap* materialDict;
    std::vector<ItemInstance> itemList;
    std::vector<ItemInstance> equippedItemList;
    std::vector<std::string> materialNames;
    std::vector<int32_t> materialCount;
    int32_t lastID = 0;
    std::vector<ItemInstance>* unresolvedItems;
    std::vector<ItemInstance>* unresolvedEquipped;

    void Serialize() override;
    void Deserialize() override;
    void WriteFields(SaveJson& out) const override;
    // Ids and upgrade levels are 1 or more; the last id is not negative.
    bool ReadFields(const engine::JsonReader& in, std::string& reason) override;

private:
    void ToList(const ItemMap& map, const std::vector<ItemInstance>& unresolved,
                std::vector<ItemInstance>& list);
    void FromList(const std::vector<ItemInstance>& list, ItemMap& map,
                  std::vector<ItemInstance>& unresolved);
    bool Holds(int32_t id) const;
    void MaterialsFromLists();

    ItemRepo* repo_ = nullptr;
    engine::Log& log_;
    ItemMap ownItems_;
    ItemMap ownEquipped_;
    MaterialMap ownMaterials_;
    std::vector<ItemInstance> ownUnresolvedItems_;
    std::vector<ItemInstance> ownUnresolvedEquipped_;
};

}  // namespace game
