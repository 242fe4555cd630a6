#pragma once

#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// One live object per type for this engine: what a scene's service locator registers itself
// in, so every engine (tests build several side by side) has its own. A slot holds a handle,
// so it reads as empty once its object has been destroyed. T may also be an interface an
// object implements (a polymorphic class that is no Object itself): the slot then keeps the
// interface beside the object's handle.
class InstanceSlots {
public:
    template <typename T>
    T* Get() const {
        for (const Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T))) {
                return slot.owner.Get() != nullptr ? static_cast<T*>(slot.target) : nullptr;
            }
        }
        return nullptr;
    }
    template <typename T>
    void Set(T* target) {
        Ref<Object> owner = OwnerOf(target);
        for (Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T))) {
                slot.owner = owner;
                slot.target = target;
                return;
            }
        }
        slots_.push_back({std::type_index(typeid(T)), owner, target});
    }
    // Empties T's slot only while it still holds `target`.
    template <typename T>
    void Clear(const T* target) {
        for (Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T)) && slot.target == target) {
                slot.owner.Reset();
                slot.target = nullptr;
            }
        }
    }

private:
    template <typename T>
    static Object* OwnerOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            static_assert(std::is_polymorphic_v<T>, "an interface slot needs a polymorphic type");
            return dynamic_cast<Object*>(target);
        }
    }

    struct Slot {
        std::type_index key;
        Ref<Object> owner;
        void* target;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
