/*
 * Tests the conversion between a local date and a 64-bit number that holds a kind in its top two
 * bits and 100 ns ticks since 0001-01-01 in the lower 62. Local dates are stored as UTC ticks,
 * with the clock supplying the zone offset both when writing and when reading. The tables cover
 * known values, zone changes, instants before year 1, dates out of range and the strict decimal
 * text form. A ManualClock fixes the offset, so results do not depend on the machine's time zone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/date_binary.h"

namespace engine {

// Lives in the namespace of LocalDateTime so that GoogleTest finds it by argument-dependent lookup
// and prints readable dates when a check fails.
void PrintTo(const LocalDateTime& t, std::ostream* os) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    *os << buf;
}

}  // namespace engine

namespace {

using engine::DateBinary;
using engine::DateKind;
using engine::LocalDateTime;
using engine::ManualClock;

constexpr int64_t kHour = 3600;

// Expected values worked out from the calendar: 719162 days from 0001-01-01 to 1970-01-01,
// bit 63 added as -2^63 to the UTC ticks.
struct KnownCase {
    LocalDateTime local;
    // Seconds to add to UTC to get local time, so positive is east.
    int64_t offsetSeconds;
    int64_t utcTicks;
    int64_t binary;
    const char* text;

    friend void PrintTo(const KnownCase& c, std::ostream* os) {
        engine::PrintTo(c.local, os);
        *os << " at UTC offset " << c.offsetSeconds << " s";
    }
};

class DateBinaryKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(DateBinaryKnown, EncodesToTheExpectedValueAndTextAndBack) {
    const KnownCase& c = GetParam();
    // The clock's time stays 0; what matters to these conversions is the offset.
    const ManualClock clock(0, c.offsetSeconds);

    const int64_t value = DateBinary::ToBinary(c.local, clock);
    EXPECT_EQ(value, c.binary);
    EXPECT_EQ(DateBinary::KindOf(value), DateKind::Local);
    // The mask clears the two kind bits and leaves the tick field. The work is done unsigned
    // because the encoded value is negative.
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(value) & ((uint64_t{1} << 62) - 1)),
              c.utcTicks);
    EXPECT_EQ(DateBinary::ToText(value), c.text);
    EXPECT_EQ(DateBinary::ParseText(c.text), c.binary);
    EXPECT_EQ(DateBinary::FromBinary(value, clock), c.local);
}

// For 1970 the ticks are 719162 days * 864000000000 = 621355968000000000. The two 2024 cases share
// one local time; at +2h the UTC ticks are lower by 7200 s * 10000000 = 72000000000.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateBinaryKnown,
    ::testing::Values(KnownCase{{1, 1, 1, 0, 0, 0, 0}, 0, 0, INT64_MIN, "-9223372036854775808"},
                      KnownCase{{1970, 1, 1, 0, 0, 0, 0},
                                0,
                                621355968000000000,
                                -8602016068854775808,
                                "-8602016068854775808"},
                      KnownCase{{2024, 2, 29, 13, 45, 30, 123},
                                0,
                                638448111301230000,
                                -8584923925553545808,
                                "-8584923925553545808"},
                      KnownCase{{2024, 2, 29, 13, 45, 30, 123},
                                2 * kHour,
                                638448039301230000,
                                -8584923997553545808,
                                "-8584923997553545808"},
                      KnownCase{{9999, 12, 31, 23, 59, 59, 999},
                                0,
                                3155378975999990000,
                                -6067993060854785808,
                                "-6067993060854785808"}));

TEST(DateBinary, SameInstantReloadsInTheDevicesNewTimeZone) {
    const ManualClock written(0, 2 * kHour);
    // Noon at +2h is stored as 10:00 UTC, which reads as 05:00 at -5h and as midnight of the next
    // day at +14h.
    const int64_t value = DateBinary::ToBinary({2024, 6, 1, 12, 0, 0, 0}, written);
    const ManualClock movedWest(0, -5 * kHour);
    EXPECT_EQ(DateBinary::FromBinary(value, movedWest), (LocalDateTime{2024, 6, 1, 5, 0, 0, 0}));
    const ManualClock movedEast(0, 14 * kHour);
    EXPECT_EQ(DateBinary::FromBinary(value, movedEast), (LocalDateTime{2024, 6, 2, 0, 0, 0, 0}));
}

TEST(DateBinary, ClockNowRoundTripsThroughText) {
    // Includes offsets that are not whole hours: -3:30 and +5:45.
    for (const int64_t offset : {-12 * kHour, -3 * kHour - 1800, int64_t{0}, 5 * kHour + 2700}) {
        SCOPED_TRACE(offset);
        const ManualClock clock(1'717'243'200'123, offset);
        const LocalDateTime now = clock.Now();
        const std::string text = DateBinary::ToText(DateBinary::ToBinary(now, clock));
        // A local value has bit 63 set, so its signed decimal text starts with a minus.
        EXPECT_EQ(text.front(), '-');
        const auto parsed = DateBinary::ParseText(text);
        // Stops here on failure, since the next line dereferences the optional.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(DateBinary::FromBinary(*parsed, clock), now);
    }
}

// A local time early on 0001-01-01 east of UTC is a UTC instant before year 1; its ticks wrap
// into the top of the 62 bits and the decoder brings them back.
TEST(DateBinary, UtcInstantBeforeYearOneWrapsAndDecodesBack) {
    const ManualClock clock(0, kHour);
    const LocalDateTime early{1, 1, 1, 0, 30, 0, 0};
    const int64_t value = DateBinary::ToBinary(early, clock);
    // 00:30 at +1h is 30 minutes before year 1, or -18000000000 ticks. Wrapped into 62 bits that
    // is 2^62 - 18000000000, and adding bit 63 as -2^63 gives -2^62 - 18000000000.
    EXPECT_EQ(value, -4611686036427387904);
    EXPECT_EQ(DateBinary::FromBinary(value, clock), early);
}

TEST(DateBinary, DecodesEveryKindAndRefusesDatesOutOfRange) {
    constexpr int64_t kLocalBit = INT64_MIN;
    constexpr int64_t kUtcBit = int64_t{1} << 62;
    // Same number as kUtcBit but used as the size of the 62-bit tick field: a negative tick count
    // t is stored as kCeiling + t.
    constexpr int64_t kCeiling = int64_t{1} << 62;
    constexpr int64_t kDay = DateBinary::kTicksPerDay;
    // One hour in ticks. Three of them below the ceiling mean -3h in UTC, which at +2h is still
    // -1h and so must be refused.
    constexpr int64_t kHourTicks = kHour * 10'000'000;
    // The offset also matters at the upper end: the last representable instant read as local moves
    // two hours past year 9999.
    const ManualClock plusTwo(0, 2 * kHour);
    struct Case {
        const char* name;
        int64_t value;
        std::optional<LocalDateTime> expected;
    };
    const Case cases[] = {
        // Unspecified and UTC values keep their own calendar ticks; no zone is applied.
        {"unspecified 1970", 621355968000000000, LocalDateTime{1970, 1, 1, 0, 0, 0, 0}},
        {"utc 1970", kUtcBit | 621355968000000000, LocalDateTime{1970, 1, 1, 0, 0, 0, 0}},
        {"unspecified sub-millisecond ticks", 621355968000009999,
         LocalDateTime{1970, 1, 1, 0, 0, 0, 0}},
        {"unspecified last instant", DateBinary::kMaxTicks,
         LocalDateTime{9999, 12, 31, 23, 59, 59, 999}},
        {"unspecified past the last instant", DateBinary::kMaxTicks + 1, std::nullopt},
        {"utc past the last instant", kUtcBit | (DateBinary::kMaxTicks + 1), std::nullopt},
        {"local 1970 seen at +2h", kLocalBit | 621355968000000000,
         LocalDateTime{1970, 1, 1, 2, 0, 0, 0}},
        // Just above the wrap line: one hour before year 1 in UTC is 01:00 locally at +2h.
        {"local wrapped", kLocalBit | (kCeiling - kHourTicks), LocalDateTime{1, 1, 1, 1, 0, 0, 0}},
        // Exactly on the line nothing wraps, and the ticks are far past year 9999.
        {"local on the wrap line", kLocalBit | (kCeiling - kDay), std::nullopt},
        {"local wrapped but still before year 1", kLocalBit | (kCeiling - 3 * kHourTicks),
         std::nullopt},
        // All bits set: the low 62 bits sit above the line, so it is one tick before year 1.
        {"all bits set", -1, LocalDateTime{1, 1, 1, 1, 59, 59, 999}},
        {"local past the last instant", kLocalBit | DateBinary::kMaxTicks, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares optionals, so a refused value matches std::nullopt and a decoded one must match
        // in every field.
        EXPECT_EQ(DateBinary::FromBinary(c.value, plusTwo), c.expected);
    }
}

TEST(DateBinary, KindComesFromTheTopTwoBits) {
    EXPECT_EQ(DateBinary::KindOf(0), DateKind::Unspecified);
    EXPECT_EQ(DateBinary::KindOf(int64_t{1} << 62), DateKind::Utc);
    EXPECT_EQ(DateBinary::KindOf(INT64_MIN), DateKind::Local);
    // With both top bits set, bit 63 decides and the kind is Local, not Utc.
    EXPECT_EQ(DateBinary::KindOf(-1), DateKind::Local);
}

TEST(DateBinary, ParseTextTakesOnlyOneWholeSixtyFourBitNumber) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // Both int64_t limits must parse, while one step beyond either limit is refused instead of
    // wrapping or clamping. The remaining refusals cover empty text, a lone or plus sign, spaces,
    // trailing characters, separators, hex and exponents.
    const Case cases[] = {
        {"-8602016068854775808", -8602016068854775808},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"0", 0},
        {"-9223372036854775809", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"1e5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateBinary::ParseText(c.text), c.expected);
    }
}

TEST(DateBinary, ToTextIsPlainDecimal) {
    // The smallest value has no positive counterpart in int64_t, so negating it before printing
    // the digits would overflow.
    EXPECT_EQ(DateBinary::ToText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(DateBinary::ToText(1234567), "1234567");
}

}  // namespace
