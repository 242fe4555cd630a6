#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"

namespace engine {

// Type tests on components without a dynamic_cast on the hot path. Every concrete component
// class gets a small dense number the first time one is added (AddComponent knows the exact
// class it makes); every type a caller asks for (GetComponent<T>, Canvas lookups, pointer
// handlers) keeps a table from that number to "is one" / "is not one". The first ask of a
// pair (class, type) answers it with one dynamic_cast and remembers it: the answer depends on
// the classes alone, never on the object. Components made outside AddComponent carry no
// number and are always asked with a dynamic_cast.
//
// The tables are process-wide type facts, like the compiler's own type information, and
// never change what a lookup returns. Do not ask about a component from its own destructor:
// the object is no longer of its class there.
class ComponentClass {
public:
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr uint32_t kCapacity = 1024;

    // The number of concrete class T, given at its first use.
    template <typename T>
    static uint32_t IndexOf() {
        static const uint32_t index = Next();
        return index;
    }

    // dynamic_cast<T*>(c), answered from the tables once known. `c` is not null.
    template <typename T>
    static T* Cast(Component* c) {
        using Key = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Key, Component>) {
            return c;
        } else {
            const uint32_t index = c->ClassIndex();
            if (index >= kCapacity) {
                return dynamic_cast<T*>(c);
            }
            std::atomic<uint8_t>& answer = Answers<Key>()[index];
            uint8_t a = answer.load(std::memory_order_relaxed);
            if (a == kUnknown) [[unlikely]] {
                a = dynamic_cast<T*>(c) != nullptr ? kYes : kNo;
                answer.store(a, std::memory_order_relaxed);
            }
            if (a == kNo) {
                return nullptr;
            }
            if constexpr (std::is_base_of_v<Component, Key>) {
                return static_cast<T*>(c);
            } else {
                // An interface beside Component (pointer handlers): only the classes that
                // are one pay for the cross-cast.
                return dynamic_cast<T*>(c);
            }
        }
    }
    template <typename T>
    static const T* Cast(const Component* c) {
        return Cast<const T>(const_cast<Component*>(c));
    }

private:
    enum : uint8_t { kUnknown = 0, kYes = 1, kNo = 2 };

    static uint32_t Next();

    // Zero (unknown) everywhere until asked; constant-initialised, so no guard either.
    template <typename Key>
    static std::atomic<uint8_t>* Answers() {
        static std::atomic<uint8_t> answers[kCapacity];
        return answers;
    }
};

}  // namespace engine
