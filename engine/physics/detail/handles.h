#pragma once

#include "engine/core/slot_handle.h"

namespace engine::detail {

// Generational handles into the collision world: {slot, generation}, slot 0 meaning none. A
// handle outliving its proxy or body reads as dead, never as someone else's.
using ProxyId = SlotHandle<struct ProxyTag>;
using BodyId = SlotHandle<struct BodyTag>;

}  // namespace engine::detail
