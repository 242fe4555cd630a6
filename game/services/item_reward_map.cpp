/*
 * Holds item counts in a flat vector and finds an item by scanning it for the same pointer, so two
 * assets with equal contents count as different items.
 */
#include "game/services/item_reward_map.h"

#include <algorithm>

namespace game {

namespace {

template <typename Entries>
auto FindEntry(Entries& entries, const ItemBase* item) {
    return std::find_if(entries.begin(), entries.end(),
                        [item](const ItemRewardMap::Entry& e) { return e.first == item; });
}

}  // namespace

bool ItemRewardMap::Contains(const ItemBase* item) const {
    return FindEntry(entries_, item) != entries_.end();
}

int32_t ItemRewardMap::Count(const ItemBase* item) const {
    auto it = FindEntry(entries_, item);
    return it != entries_.end() ? it->second : 0;
}

// Keeps one entry per item: adding 2 and then 3 of the same asset leaves a single entry of 5 in
// its first position.
void ItemRewardMap::Add(const ItemBase* item, int32_t amount) {
    auto it = FindEntry(entries_, item);
    if (it != entries_.end()) {
        it->second += amount;
    } else {
        entries_.emplace_back(item, amount);
    }
}

}  // namespace game
