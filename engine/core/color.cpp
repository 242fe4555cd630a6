/*
 * Writes a colour as a JSON array of four numbers.
 */
#include "engine/core/color.h"

#include <nlohmann/json.hpp>

namespace engine {

void to_json(nlohmann::json& out, const Color& c) {
    out = nlohmann::json::array({c.r, c.g, c.b, c.a});
}

}  // namespace engine
