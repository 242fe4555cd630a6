#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a: the ids of names (messages, animator parameters, routine names) computed once.
constexpr uint32_t StringHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
