#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The --now flag: the instant a session's simulated local clock starts at, so energy refills
// can be driven across launches. "YYYY-MM-DDTHH:MM:SS" is a time of the device's own zone;
// a trailing "Z" makes it UTC.
class ClockOption {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC, or nothing for a malformed text or a date
    // outside years 1 to 9999.
    static std::optional<int64_t> Parse(std::string_view text);
};

}  // namespace app
