/*
 * Derives a level's number from its scene name, with 0 standing for no number.
 */
#include "content/kit/level_def.h"

#include <charconv>
#include <string_view>

namespace content {

int32_t LevelDef::Number() const {
    constexpr std::string_view kPrefix = "Level";
    const std::string_view name = scene;
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) {
        return 0;
    }
    int32_t number = 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must reach the end of the name: "Level3" gives 3, while "Level3b" stops early and
    // "Level0" is below 1, so both give 0.
    if (error != std::errc() || end != last || number < 1) {
        return 0;
    }
    return number;
}

}  // namespace content
