#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/item_base.h"

namespace engine {
class Log;
}

namespace game {

// Every item of the game, as authored, and a name index built on the first lookup. The repo
// is a data asset without an engine of its own, so lookups take the caller's log.
class ItemRepo {
public:
    // Authored list; the assets are owned elsewhere (see ItemBase).
    std::vector<const ItemBase*> items;

    // The asset with this object name. None, with a warning, when the list is empty or the
    // index does not know the name. The index is built once and not refreshed.
    const ItemBase* GetItem(std::string_view name, engine::Log& log);
    // The authored list itself.
    const std::vector<const ItemBase*>& GetFullList() const { return items; }

private:
    void ListToDict();

    std::map<std::string, const ItemBase*, std::less<>> itemDict;
};

}  // namespace game
