/*
 * Turns the text of a clock option into milliseconds since the Unix epoch. The fields are read at
 * fixed columns, checked against the calendar, and first counted as if they were UTC. A text
 * without a trailing Z is then shifted by the device zone's offset. Failure at any step gives an
 * empty optional.
 */
#include "app/cli/clock_option.h"

#include <charconv>

#include "engine/core/clock.h"

namespace app {

namespace {

bool Field(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) {
        return false;
    }
    // Needs the whole width consumed: "1:" in a two-column field stops after the 1 and is refused.
    const char* first = text.data() + at;
    const char* last = first + width;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

}  // namespace

std::optional<int64_t> ClockOption::Parse(std::string_view text) {
    bool utc = false;
    if (!text.empty() && text.back() == 'Z') {
        utc = true;
        text.remove_suffix(1);
    }
    engine::LocalDateTime t;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || !Field(text, 0, 4, t.year) ||
        !Field(text, 5, 2, t.month) || !Field(text, 8, 2, t.day) || !Field(text, 11, 2, t.hour) ||
        !Field(text, 14, 2, t.minute) || !Field(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    // A day the month lacks (30 February) would roll over into the next month.
    int y = 0;
    int m = 0;
    int d = 0;
    engine::CivilFromDays(engine::DaysFromCivil(t.year, t.month, t.day), y, m, d);
    if (m != t.month || d != t.day) {
        return std::nullopt;
    }
    const int64_t asUtc = engine::ToUnixMillis(t);
    if (utc) {
        return asUtc;
    }
    const engine::SystemClock zone;
    // The offset depends on the instant, which is not known yet, so it is looked up twice. Say the
    // offset goes from 3600 to 7200 seconds at 01:00 UTC and the text says 01:30 that day: the
    // first lookup, at 01:30 UTC, gives 7200 and a guess of 23:30 the day before; the offset there
    // is 3600, so the result is 00:30 UTC.
    const int64_t guess = asUtc - zone.UtcOffsetSeconds(asUtc) * 1000;
    return asUtc - zone.UtcOffsetSeconds(guess) * 1000;
}

}  // namespace app
