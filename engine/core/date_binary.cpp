#include "engine/core/date_binary.h"

#include <cassert>
#include <charconv>

namespace engine {

namespace {

constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcBit - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

// Floor division, so instants before 1970 still land on the right millisecond.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

LocalDateTime FromTicks(int64_t ticks) {
    return FromUnixMillis(
        FloorDiv(ticks - DateBinary::kUnixEpochTicks, DateBinary::kTicksPerMillisecond));
}

}  // namespace

int64_t DateBinary::TicksOf(const LocalDateTime& t) {
    return ToUnixMillis(t) * kTicksPerMillisecond + kUnixEpochTicks;
}

int64_t DateBinary::ToBinary(const LocalDateTime& local, const Clock& clock) {
    assert(local.year >= 1 && local.year <= 9999 && "date outside the 64-bit date form's range");
    const int64_t localMillis = ToUnixMillis(local);
    // The offset belongs to the UTC instant we are looking for; one correction step settles it
    // except inside a daylight-saving gap or overlap, where either reading is acceptable.
    const int64_t firstGuess = localMillis - clock.UtcOffsetSeconds(localMillis) * 1000;
    const int64_t utcMillis = localMillis - clock.UtcOffsetSeconds(firstGuess) * 1000;
    const int64_t utcTicks = utcMillis * kTicksPerMillisecond + kUnixEpochTicks;
    // A UTC instant up to a day before year 1 wraps into the top of the 62 bits; decoding
    // undoes it.
    const uint64_t bits = (static_cast<uint64_t>(utcTicks) & kTicksMask) | kLocalBit;
    return static_cast<int64_t>(bits);
}

DateKind DateBinary::KindOf(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    if ((bits & kLocalBit) != 0) {
        return DateKind::Local;
    }
    return (bits & kUtcBit) != 0 ? DateKind::Utc : DateKind::Unspecified;
}

std::optional<LocalDateTime> DateBinary::FromBinary(int64_t value, const Clock& clock) {
    int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & kTicksMask);
    if (KindOf(value) == DateKind::Local) {
        if (ticks > kTicksCeiling - kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
        const int64_t utcMillis = FloorDiv(ticks - kUnixEpochTicks, kTicksPerMillisecond);
        ticks += clock.UtcOffsetSeconds(utcMillis) * 1000 * kTicksPerMillisecond;
    }
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return FromTicks(ticks);
}

std::string DateBinary::ToText(int64_t value) {
    return std::to_string(value);
}

std::optional<int64_t> DateBinary::ParseText(std::string_view text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
