/*
 * Writes a vector as a three-number JSON array, ordered x, y, z.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine::detail {

inline nlohmann::json JsonVec(const Vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace engine::detail
