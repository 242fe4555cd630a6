// Any text as a stored 64-bit date: parsing and decoding give a date or nothing, and a decoded
// local date encodes back to a value that decodes to the same date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/date_binary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ManualClock clock(0, 3600);
    const std::optional<int64_t> value = engine::DateBinary::ParseText(text);
    if (!value) {
        return 0;
    }
    engine::DateBinary::KindOf(*value);
    engine::DateBinary::ToText(*value);
    const std::optional<engine::LocalDateTime> date = engine::DateBinary::FromBinary(*value, clock);
    // Away from the ends of the calendar, where a zone shift may leave the range.
    constexpr int64_t kMargin = 400 * engine::DateBinary::kTicksPerDay;
    if (date && engine::DateBinary::TicksOf(*date) > kMargin &&
        engine::DateBinary::TicksOf(*date) < engine::DateBinary::kMaxTicks - kMargin) {
        const int64_t again = engine::DateBinary::ToBinary(*date, clock);
        const std::optional<engine::LocalDateTime> back =
            engine::DateBinary::FromBinary(again, clock);
        if (!back || engine::DateBinary::TicksOf(*back) != engine::DateBinary::TicksOf(*date)) {
            std::abort();
        }
    }
    return 0;
}
