/*
 * Maps raw 32-bit generator output to ranges with its own arithmetic; an integer draw may consume
 * several outputs, a float draw takes one.
 */
#include "engine/core/random.h"

namespace engine {

int32_t Random::Range(int32_t a, int32_t b) {
    if (b <= a) {
        return a;
    }
    // Widened to 64 bits because b - a can overflow int32_t. For a span of 10 the limit is
    // 4294967290, so the top 6 values are redrawn.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = gen_();
    } while (r >= limit);
    return static_cast<int32_t>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0);
}

float Random::Range(float a, float b) {
    const float t = Value();
    // Returns b itself, as a + (b - a) can round to a neighbouring value.
    if (t >= 1.0f) {
        return b;
    }
    return a + (b - a) * t;
}

}  // namespace engine
