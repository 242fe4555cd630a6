/*
 * Reads typed fields from one JSON object and turns the first problem into a message in a string
 * owned by the caller. That string is the shared state: Field looks at it before touching the
 * reader, so a caller can read many fields in a row and test Ok() once at the end. The forms with
 * a fallback ask Has first and hand a present key to the required form, so a value of the wrong
 * type is a problem and is not replaced by the fallback.
 */
#include "content/kit/data_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content {

// `error` is held by reference and must outlive this object. Several entries may share it; if it
// already holds text, Ok() is false from the start.
DataEntry::DataEntry(engine::JsonReader reader, std::string file, std::string entry,
                     std::string& error)
    : reader_(std::move(reader)), file_(std::move(file)), entry_(std::move(entry)), error_(error) {}

bool DataEntry::Fail(std::string_view reason) {
    // An empty entry name drops the middle part: "bosses.json: key 'bosses' is missing" for the
    // file itself, "bosses.json: bosses[0]: the name is empty" for an entry.
    if (error_.empty()) {
        error_ =
            file_ + ": " + (entry_.empty() ? std::string() : entry_ + ": ") + std::string(reason);
    }
    return false;
}

void DataEntry::OnlyKeys(std::initializer_list<std::string_view> known) {
    for (const std::string& key : reader_.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail("unknown key '" + key + "'");
            return;
        }
    }
}

std::optional<engine::JsonReader> DataEntry::Field(std::string_view key) {
    // An empty result means a problem is on record, either an earlier one or the missing key noted
    // below. Callers can return their default without calling Fail again.
    if (!Ok()) {
        return std::nullopt;
    }
    if (!reader_.HasKey(key)) {
        Fail("key '" + std::string(key) + "' is missing");
        return std::nullopt;
    }
    return reader_.Get(key);
}

std::string DataEntry::String(std::string_view key) {
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return {};
    }
    if (!field->IsString()) {
        Fail("'" + std::string(key) + "' must be a text");
        return {};
    }
    // An empty text passes as valid, so a caller that needs content checks for it, as BossesFile
    // does with the name.
    return field->AsString().value_or("");
}

std::string DataEntry::String(std::string_view key, std::string fallback) {
    return Has(key) ? String(key) : fallback;
}

float DataEntry::Number(std::string_view key) {
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return 0.0f;
    }
    std::optional<float> value = field->IsNumber() ? field->AsFloat() : std::nullopt;
    if (!value || !std::isfinite(*value)) {
        Fail("'" + std::string(key) + "' must be a number");
        return 0.0f;
    }
    return *value;
}

float DataEntry::Number(std::string_view key, float fallback) {
    return Has(key) ? Number(key) : fallback;
}

int32_t DataEntry::Integer(std::string_view key) {
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return 0;
    }
    // Read as a double, exact for every 32-bit integer (a float is not above 2^24).
    std::optional<double> asNumber = field->IsNumber() ? field->AsDouble() : std::nullopt;
    // 3.0 counts as whole and 3.5 does not, since its floor is 3. NaN fails here because it is
    // unequal to itself; an infinity equals its own floor and is caught by the range test below.
    if (!asNumber || std::floor(*asNumber) != *asNumber) {
        Fail("'" + std::string(key) + "' must be a whole number");
        return 0;
    }
    // Must come before the cast: converting a double outside the target's range is undefined
    // behaviour. Both limits are exact as doubles.
    if (*asNumber < -2147483648.0 || *asNumber > 2147483647.0) {
        Fail("'" + std::string(key) + "' is outside the 32-bit integer range");
        return 0;
    }
    return static_cast<int32_t>(*asNumber);
}

float DataEntry::Number(std::string_view key, float lo, float hi) {
    // With the key present, the 0.0f fallback is not used and just selects the range-checking
    // overload. With it absent, the plain form records the missing key.
    return Has(key) ? Number(key, 0.0f, lo, hi) : Number(key);
}

int32_t DataEntry::Integer(std::string_view key, int32_t lo, int32_t hi) {
    return Has(key) ? Integer(key, 0, lo, hi) : Integer(key);
}

float DataEntry::Number(std::string_view key, float fallback, float lo, float hi) {
    const float value = Number(key, fallback);
    // The fallback is checked too, so a default outside the range is a problem even when the key
    // is absent. Writing the test as "not inside" also refuses NaN, for which both comparisons are
    // false. The offending value is still returned, so callers must look at Ok() before using it.
    if (Ok() && !(value >= lo && value <= hi)) {
        Fail("'" + std::string(key) + "' must be within " + RangeText(lo, hi));
    }
    return value;
}

int32_t DataEntry::Integer(std::string_view key, int32_t fallback, int32_t lo, int32_t hi) {
    const int32_t value = Integer(key, fallback);
    if (Ok() && (value < lo || value > hi)) {
        Fail("'" + std::string(key) + "' must be within " + std::to_string(lo) + ".." +
             std::to_string(hi));
    }
    return value;
}

std::string DataEntry::RangeText(float lo, float hi) {
    const auto text = [](float v) {
        char buf[32];
        // %g drops trailing zeros and shortens large values: 0 and 100 give "0..100", while 1e6 is
        // written as "1e+06".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return std::string(buf);
    };
    return text(lo) + ".." + text(hi);
}

int32_t DataEntry::Integer(std::string_view key, int32_t fallback) {
    return Has(key) ? Integer(key) : fallback;
}

bool DataEntry::Flag(std::string_view key, bool fallback) {
    if (!Has(key)) {
        return fallback;
    }
    // The key is known to exist here, so an empty field can only mean that an earlier problem is
    // on record.
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return fallback;
    }
    std::optional<bool> value = field->AsBool();
    if (!value) {
        Fail("'" + std::string(key) + "' must be true or false");
        return fallback;
    }
    return *value;
}

std::vector<float> DataEntry::Numbers(std::string_view key, size_t count) {
    std::vector<float> out;
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return out;
    }
    const std::string expected =
        "'" + std::string(key) + "' must be a list of " + std::to_string(count) + " numbers";
    std::optional<std::vector<engine::JsonReader>> items =
        field->IsObject() || field->IsString() || field->IsNumber() ? std::nullopt
                                                                    : reader_.GetArray(key);
    // The length must match exactly: two numbers for a three-part vector are refused, not padded.
    if (!items || items->size() != count) {
        Fail(expected);
        return {};
    }
    for (const engine::JsonReader& item : *items) {
        std::optional<float> v = item.IsNumber() ? item.AsFloat() : std::nullopt;
        // One bad item discards the whole list. Point, Vector and Colour rely on this: they test
        // the size before indexing and otherwise return zero or white.
        if (!v || !std::isfinite(*v)) {
            Fail(expected);
            return {};
        }
        out.push_back(*v);
    }
    return out;
}

engine::Vec2 DataEntry::Point(std::string_view key) {
    std::vector<float> v = Numbers(key, 2);
    return v.size() == 2 ? engine::Vec2(v[0], v[1]) : engine::Vec2(0.0f);
}

engine::Vec3 DataEntry::Vector(std::string_view key) {
    std::vector<float> v = Numbers(key, 3);
    return v.size() == 3 ? engine::Vec3(v[0], v[1], v[2]) : engine::Vec3(0.0f);
}

engine::Vec3 DataEntry::Vector(std::string_view key, const engine::Vec3& fallback) {
    return Has(key) ? Vector(key) : fallback;
}

engine::Color DataEntry::Colour(std::string_view key) {
    std::vector<float> v = Numbers(key, 4);
    if (v.size() != 4) {
        return engine::Color::kWhite;
    }
    for (float channel : v) {
        // Both ends are allowed, so 1 passes and a channel written on a 0..255 scale, such as 200,
        // is refused.
        if (channel < 0.0f || channel > 1.0f) {
            Fail("'" + std::string(key) + "' channels must lie between 0 and 1");
            return engine::Color::kWhite;
        }
    }
    return engine::Color(v[0], v[1], v[2], v[3]);
}

engine::Color DataEntry::Colour(std::string_view key, const engine::Color& fallback) {
    return Has(key) ? Colour(key) : fallback;
}

std::vector<std::string> DataEntry::Names(std::string_view key) {
    std::vector<std::string> out;
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return out;
    }
    std::optional<std::vector<engine::JsonReader>> items =
        field->IsObject() || field->IsString() || field->IsNumber() ? std::nullopt
                                                                    : reader_.GetArray(key);
    if (!items) {
        Fail("'" + std::string(key) + "' must be a list of texts");
        return out;
    }
    for (const engine::JsonReader& item : *items) {
        if (!item.IsString()) {
            Fail("'" + std::string(key) + "' must be a list of texts");
            return {};
        }
        out.push_back(item.AsString().value_or(""));
    }
    return out;
}

std::vector<engine::JsonReader> DataEntry::Objects(std::string_view key, bool required) {
    // A missing optional list returns here without a problem; a missing required one goes on to
    // Field, which records it.
    if (!Ok() || (!required && !Has(key))) {
        return {};
    }
    std::optional<engine::JsonReader> field = Field(key);
    if (!field) {
        return {};
    }
    std::optional<std::vector<engine::JsonReader>> items =
        field->IsObject() || field->IsString() || field->IsNumber() ? std::nullopt
                                                                    : reader_.GetArray(key);
    if (!items) {
        Fail("'" + std::string(key) + "' must be a list of objects");
        return {};
    }
    for (size_t i = 0; i < items->size(); ++i) {
        // Checking each item here lets callers wrap the results in a DataEntry straight away. The
        // index in the message counts from 0.
        if (!(*items)[i].IsObject()) {
            Fail("'" + std::string(key) + "[" + std::to_string(i) + "]' must be an object");
            return {};
        }
    }
    return *items;
}

}  // namespace content
