#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of an engine. Integer draws are uniform over [a, b), float draws
// over [a, b]; the mapping is our own so a seed gives the same numbers on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}

    void InitState(int32_t seed) { gen_.seed(static_cast<uint32_t>(seed)); }
    // [a, b); returns a when b <= a.
    int32_t Range(int32_t a, int32_t b);
    // [a, b], both ends included.
    float Range(float a, float b);
    // [0, 1], both ends included.
    float Value();

private:
    std::mt19937 gen_;
};

}  // namespace engine
