#pragma once

#include <cstdint>

namespace engine {

// A generational handle: a slot index and the generation the slot had when it was handed out.
// Index 0 is none. The tag keeps the handles of different pools apart (an object id never
// passes for a routine handle); the generation type is narrow only in tests of the wrap.
template <typename Tag, typename Generation = uint32_t>
struct SlotHandle {
    uint32_t index = 0;  // 0 means none
    Generation generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(SlotHandle, SlotHandle) = default;
};

}  // namespace engine
