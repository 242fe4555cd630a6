#pragma once

#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// One live object per type for this engine: what a scene's service locator registers itself
// in, so every engine (tests build several side by side) has its own. A slot holds a handle,
// so it reads as empty once its object has been destroyed. A slot may also be keyed by an
// interface that an object implements beside Object (the menu's arrival side of a run).
class InstanceSlots {
public:
    template <typename T>
    T* Get() const {
        for (const Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T))) {
                if constexpr (std::is_base_of_v<Object, T>) {
                    return static_cast<T*>(slot.target.Get());
                } else {
                    return dynamic_cast<T*>(slot.target.Get());
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    void Set(T* target) {
        Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<Object*>(target);
        }
        for (Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T))) {
                slot.target = object;
                return;
            }
        }
        slots_.push_back({std::type_index(typeid(T)), object});
    }
    // Empties T's slot only while it still holds `target`.
    template <typename T>
    void Clear(const T* target) {
        for (Slot& slot : slots_) {
            if (slot.key == std::type_index(typeid(T)) && Get<T>() == target) {
                slot.target.Reset();
            }
        }
    }

private:
    struct Slot {
        std::type_index key;
        Ref<Object> target;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
