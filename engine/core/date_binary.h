#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace engine {

// The kind held in the top two bits of a 64-bit date.
enum class DateKind { Unspecified, Utc, Local };

// The 64-bit date form of the save files. Ticks are 100 ns units since 0001-01-01 00:00:00.
// A local date is stored as its UTC instant's ticks in the low 62 bits with bit 63 set, so it
// reloads to the same instant in whatever time zone the device is in by then.
class DateBinary {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    // 1970-01-01 00:00:00 in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Encodes a local date-time of the clock's time zone (years 1 to 9999) as a local-kind value.
    static int64_t ToBinary(const LocalDateTime& local, const Clock& clock);

    // Decodes a value of any kind. Local values come back in the clock's current time zone;
    // unspecified and UTC values carry their own calendar ticks and are returned as they are.
    // Nothing when the date falls outside years 1 to 9999 (bad data).
    static std::optional<LocalDateTime> FromBinary(int64_t value, const Clock& clock);

    static DateKind KindOf(int64_t value);

    // Plain decimal, a leading minus for negative values, no grouping or spaces.
    static std::string ToText(int64_t value);
    // The whole text must be one such number within the 64-bit range.
    static std::optional<int64_t> ParseText(std::string_view text);

    // Ticks of a calendar date-time taken as it stands (no time zone applied).
    static int64_t TicksOf(const LocalDateTime& t);
};

}  // namespace engine
