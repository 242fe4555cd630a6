#pragma once

#include "engine/core/object.h"
#include "engine/core/object_id.h"

namespace engine {

// A weak handle of two words for closures: a callback holding one (and at most one more word)
// fits the callback's own storage, where a Ref's three words would send it to the heap. Like
// Ref it reads as absent once its target has been destroyed; it finds the target through the
// registry, so reading it needs T's complete type.
template <typename T>
class CompactRef {
public:
    CompactRef() = default;
    CompactRef(T* target) {  // NOLINT(google-explicit-constructor): stands where a Ref would
        if (target != nullptr) {
            const Object& object = *target;
            registry_ = object.Registry();
            id_ = object.Id();
        }
    }

    T* Get() const {
        Object* object = registry_ != nullptr ? registry_->Resolve(id_) : nullptr;
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    const ObjectRegistry* registry_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
