#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/object_id.h"

namespace engine {

class Engine;

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }
    Engine& GetEngine() const { return *engine_; }
    // True once Destroy was called; the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    const ObjectRegistry* Registry() const { return registry_; }

private:
    friend class Engine;
    friend class GameObject;
    ObjectId id_;
    Engine* engine_ = nullptr;
    const ObjectRegistry* registry_ = nullptr;
    bool destroyPending_ = false;
};

// A weak handle to a game object or component: absent once the target has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): a Ref stands where a pointer would
        if (target != nullptr) {
            registry_ = target->Registry();
            id_ = target->Id();
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (registry_ == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(static_cast<Object*>(registry_->Resolve(id_)));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        registry_ = nullptr;
        id_ = {};
    }

private:
    const ObjectRegistry* registry_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
