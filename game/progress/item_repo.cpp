/*
 * Finds authored items by asset name through an index that is filled from the list on demand.
 */
#include "game/progress/item_repo.h"

#include "engine/core/log.h"

namespace game {

const ItemBase* ItemRepo::GetItem(std::string_view name, engine::Log& log) {
    if (itemDict.empty()) {
        ListToDict();
    }
    if (items.empty()) {
        log.Warning("Itembase list is empty in ItemRepo");
        return nullptr;
    }
    auto it = itemDict.find(name);
    if (it == itemDict.end()) {
        log.Warning("There is no item named \"" + std::string(name) + "\" in ItemRepo");
        return nullptr;
    }
    return it->second;
}

// Null entries are skipped. emplace keeps an existing key, so of two assets with the same name the
// earlier one in `items` is found.
void ItemRepo::ListToDict() {
    for (const ItemBase* item : items) {
        if (item != nullptr) {
            itemDict.emplace(item->name, item);
        }
    }
}

}  // namespace game
