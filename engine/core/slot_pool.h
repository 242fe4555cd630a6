#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <vector>

namespace engine {

// Where a pool keeps its slots. Packed: one vector, fastest to walk, but a slot moves when the
// pool grows. Stable: slots never move, for owners whose callbacks add slots while a slot of
// theirs is in use.
enum class SlotStorage { Packed, Stable };

// Slots of T handed out under generational handles. Slot 0 is never handed out, so a zero
// handle is none. Freeing a slot moves its generation on (never to 0), so every handle to it
// reads as absent from then on; the most recently freed slot is the next one handed out. The
// pool leaves a slot's value as its owner last left it: owners clear what they must before
// freeing and set up what they need after acquiring.
template <typename Handle, typename T, SlotStorage Storage = SlotStorage::Packed>
class SlotPool {
public:
    using Generation = decltype(Handle{}.generation);

    SlotPool() { entries_.emplace_back(); }
    // Room for `slots` slots and as many freed ones before the pool reaches the heap again.
    explicit SlotPool(size_t slots) : SlotPool() {
        if constexpr (Storage == SlotStorage::Packed) {
            entries_.reserve(slots + 1);
        }
        free_.reserve(slots);
    }

    Handle Acquire() {
        uint32_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[index];
        e.live = true;
        ++live_;
        return {index, e.generation};
    }
    // False (and nothing happens) when the handle is stale or none.
    bool Free(Handle handle) {
        if (!Contains(handle)) {
            return false;
        }
        Entry& e = entries_[handle.index];
        e.live = false;
        e.generation = NextGeneration(e.generation);
        --live_;
        free_.push_back(handle.index);
        return true;
    }

    bool Contains(Handle handle) const {
        return handle.index != 0 && handle.index < entries_.size() && entries_[handle.index].live &&
               entries_[handle.index].generation == handle.generation;
    }
    T* Get(Handle handle) { return Contains(handle) ? &entries_[handle.index].value : nullptr; }
    const T* Get(Handle handle) const {
        return Contains(handle) ? &entries_[handle.index].value : nullptr;
    }

    // By slot index, live or not, for owners that walk their slots or keep indices of their own.
    // Indices run from 1 to End() - 1.
    T& operator[](uint32_t index) { return entries_[index].value; }
    const T& operator[](uint32_t index) const { return entries_[index].value; }
    bool IsLive(uint32_t index) const { return index < entries_.size() && entries_[index].live; }
    // The handle a live slot was handed out under.
    Handle HandleAt(uint32_t index) const { return {index, entries_[index].generation}; }
    uint32_t End() const { return static_cast<uint32_t>(entries_.size()); }
    int LiveCount() const { return live_; }

    static Generation NextGeneration(Generation g) {
        const auto next = static_cast<Generation>(g + 1);
        return next == 0 ? Generation{1} : next;
    }

private:
    struct Entry {
        T value{};
        Generation generation = 1;
        bool live = false;
    };
    using Entries =
        std::conditional_t<Storage == SlotStorage::Packed, std::vector<Entry>, std::deque<Entry>>;

    Entries entries_;
    std::vector<uint32_t> free_;
    int live_ = 0;
};

}  // namespace engine
