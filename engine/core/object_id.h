#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// A generational handle: a slot index and the generation the slot had when it was handed out.
struct ObjectId {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

// Maps handles to live objects; a slot's generation moves on when its object goes away, so old
// handles read as absent.
class ObjectRegistry {
public:
    ObjectRegistry() { slots_.push_back({nullptr, 0}); }
    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    Object* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
