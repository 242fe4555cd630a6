/*
 * Stores object pointers in pool slots and hands out their handles; removing a handle that no
 * longer resolves does nothing.
 */
#include "engine/core/object_id.h"

namespace engine {

ObjectId ObjectRegistry::Add(Object* object) {
    const ObjectId id = objects_.Acquire();
    objects_[id.index] = object;
    return id;
}

void ObjectRegistry::Remove(ObjectId id) {
    if (Object** object = objects_.Get(id)) {
        *object = nullptr;
        objects_.Free(id);
    }
}

}  // namespace engine
