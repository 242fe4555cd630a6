#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/string_hash.h"

namespace engine {

// The clip a layer is playing.
struct AnimatorClipInfo {
    std::string clipName;
    float length = 0.0f;  // seconds at speed 1
    float weight = 1.0f;  // transitions are instant: the one clip has full weight
};

// Where a layer's current state stands.
struct AnimatorStateInfo {
    uint32_t nameHash = 0;         // StringHash of the state name
    float normalizedTime = 0.0f;   // whole part counts the loops played
    float length = 0.0f;           // clip seconds at speed 1
    float speed = 1.0f;            // the state's base speed
    float speedMultiplier = 1.0f;  // value of its speed parameter, 1 without one
    bool loop = false;
    bool IsName(std::string_view name) const { return nameHash == StringHash(name); }
};

}  // namespace engine
