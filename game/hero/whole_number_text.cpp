#include "game/hero/whole_number_text.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string WholeNumberText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    // std::round already rounds halves away from zero; adding 0.0 turns -0 into 0 so a value
    // that rounds to nothing never reads "-0".
    const double rounded = std::round(static_cast<double>(value)) + 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

}  // namespace game
