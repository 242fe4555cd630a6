#pragma once

#include <cassert>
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
// It keeps the target's address beside its handle and hands it out only while the handle still
// resolves, so holding and reading a Ref needs no complete type: a header can hold Ref<T> of a
// class it only declares, and code that reads it never includes more than it calls.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): a Ref stands where a pointer would
        if (target != nullptr) {
            const Object& object = *target;
            registry_ = object.Registry();
            id_ = object.Id();
            target_ = target;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (registry_ == nullptr || registry_->Resolve(id_) == nullptr) {
            return nullptr;
        }
        return target_;
    }
    // Reading through an absent handle is a programming fault: test for presence first.
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "Ref: dereferenced an absent reference (its target is gone)");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        registry_ = nullptr;
        id_ = {};
        target_ = nullptr;
    }

private:
    const ObjectRegistry* registry_ = nullptr;
    ObjectId id_;
    T* target_ = nullptr;
};

}  // namespace engine
