/*
 * Converts between calendar dates, day counts and Unix milliseconds with integer arithmetic, and
 * reads the system clock and time zone. Clock::Now chains these: it takes the UTC instant, adds
 * the zone offset for that instant, and splits the sum as if it were UTC.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so the leap day falls at the end and month lengths follow one
    // formula. 1970-01-01 becomes year 1969, day 306, and the result is 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; the last day of an era, 146096, gives 145999
    // / 365 = 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int64_t ToUnixMillis(const LocalDateTime& t) {
    const int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000 + static_cast<int64_t>(t.second) * 1000 +
           t.millisecond;
}

LocalDateTime FromUnixMillis(int64_t ms) {
    int64_t days = ms / 86400000;
    int64_t rem = ms % 86400000;
    // Division truncates towards zero, so instants before 1970 borrow a day: -1 ms becomes day -1
    // at 23:59:59.999.
    if (rem < 0) {
        rem += 86400000;
        --days;
    }
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600000);
    t.minute = static_cast<int>(rem / 60000 % 60);
    t.second = static_cast<int>(rem / 1000 % 60);
    t.millisecond = static_cast<int>(rem % 1000);
    return t;
}

LocalDateTime Clock::Now() const {
    const int64_t now = NowUnixMillis();
    return FromUnixMillis(now + UtcOffsetSeconds(now) * 1000);
}

int64_t SystemClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcOffsetSeconds(int64_t unixMillis) const {
    const std::time_t secs = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    return local.tm_gmtoff;
}

}  // namespace engine
