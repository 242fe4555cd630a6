#include "engine/core/object_id.h"

namespace engine {

ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    if (Resolve(id) == nullptr) {
        return;
    }
    Slot& s = slots_[id.index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) {
        s.generation = 1;
    }
    free_.push_back(id.index);
}

}  // namespace engine
