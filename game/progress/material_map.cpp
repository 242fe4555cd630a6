/*
 * Looks names up by walking the entries from the front, which keeps them in order of arrival
 * without a separate index.
 */
#include "game/progress/material_map.h"

namespace game {

int32_t* MaterialMap::Find(std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

const int32_t* MaterialMap::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

int32_t MaterialMap::CountOf(std::string_view name) const {
    const int32_t* count = Find(name);
    return count != nullptr ? *count : 0;
}

void MaterialMap::Set(std::string_view name, int32_t count) {
    if (int32_t* existing = Find(name)) {
        *existing = count;
        return;
    }
    // Appending may move the entries in memory, so a pointer obtained from Find must not be used
    // after a new name is added.
    entries_.emplace_back(std::string(name), count);
}

}  // namespace game
