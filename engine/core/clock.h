#pragma once

#include <cstdint>

namespace engine {

// A local calendar date and time of day, to the millisecond.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The local clock. The engine holds one; tests and seeded sessions swap in a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowUnixMillis() const = 0;
    // The local time zone's offset from UTC at that instant, in seconds.
    virtual int64_t UtcOffsetSeconds(int64_t unixMillis) const = 0;

    LocalDateTime Now() const;
    int Millisecond() const { return Now().millisecond; }
};

class SystemClock final : public Clock {
public:
    int64_t NowUnixMillis() const override;
    int64_t UtcOffsetSeconds(int64_t unixMillis) const override;
};

// A clock that reads what it was set to; advanced by hand.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t unixMillis = 0, int64_t utcOffsetSeconds = 0)
        : now_(unixMillis), offset_(utcOffsetSeconds) {}
    int64_t NowUnixMillis() const override { return now_; }
    int64_t UtcOffsetSeconds(int64_t) const override { return offset_; }
    void Set(int64_t unixMillis) { now_ = unixMillis; }
    void Advance(int64_t millis) { now_ += millis; }
    void SetUtcOffset(int64_t seconds) { offset_ = seconds; }

private:
    int64_t now_;
    int64_t offset_;
};

// Calendar conversions on the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
// Milliseconds since the epoch of a date-time taken as UTC.
int64_t ToUnixMillis(const LocalDateTime& t);
LocalDateTime FromUnixMillis(int64_t unixMillis);

}  // namespace engine
