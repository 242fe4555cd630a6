/*
 * Numbers component classes from 0 upward with one process-wide atomic counter.
 */
#include "engine/core/component_class.h"

namespace engine {

uint32_t ComponentClass::Next() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
