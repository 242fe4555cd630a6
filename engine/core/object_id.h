#pragma once

#include "engine/core/slot_handle.h"
#include "engine/core/slot_pool.h"

namespace engine {

class Object;

// The handle of a game object or component.
using ObjectId = SlotHandle<struct ObjectTag>;

// Maps handles to live objects; a slot's generation moves on when its object goes away, so old
// handles read as absent.
class ObjectRegistry {
public:
    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    Object* Resolve(ObjectId id) const {
        Object* const* object = objects_.Get(id);
        return object != nullptr ? *object : nullptr;
    }

private:
    // Room for the objects and components of a busy level, so a level that keeps building and
    // destroying clones does not grow the pool while it plays.
    SlotPool<ObjectId, Object*> objects_{8192};
};

}  // namespace engine
