#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class ItemBase;

// Item asset -> count, kept in insertion order so that whoever lists or credits the items
// (result panels, the inventory) sees them in the order they were first earned. The keys are
// data assets that outlive every scene, so plain pointers are safe here.
class ItemRewardMap {
public:
    using Entry = std::pair<const ItemBase*, int32_t>;

    bool Contains(const ItemBase* item) const;
    // 0 for an item the map does not hold.
    int32_t Count(const ItemBase* item) const;
    // Adds `amount` to the item's count; a missing item is inserted with `amount`, even 0.
    void Add(const ItemBase* item, int32_t amount);
    // Room for `count` items, so adding up to that many allocates nothing more.
    void Reserve(size_t count) { entries_.reserve(count); }
    // Forgets every item; the room stays.
    void Clear() { entries_.clear(); }

    int Size() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
