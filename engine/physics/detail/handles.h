#pragma once

#include <cstdint>

namespace engine::detail {

// Generational handles into the collision world: {slot, generation}, slot 0 meaning none. A
// handle outliving its proxy or body reads as dead, never as someone else's.
struct ProxyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ProxyId, ProxyId) = default;
};

struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

}  // namespace engine::detail
