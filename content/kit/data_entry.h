#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/storage/json_reader.h"

namespace content {

// Reads the fields of one entry of a data file and words the first problem of a whole load as
// "<file>: <entry>: <reason>", e.g. `rooms.json: rooms[2] "Yard": key 'depth' is missing`.
// Once a problem is recorded every later read gives its default and records nothing, so the
// load reports exactly the first fault.
class DataEntry {
public:
    DataEntry(engine::JsonReader reader, std::string file, std::string entry, std::string& error);

    bool Ok() const { return error_.empty(); }
    // Records `reason` unless a problem is recorded already. Always false, for `return Fail(..)`.
    bool Fail(std::string_view reason);
    const std::string& Entry() const { return entry_; }
    // Names the entry after its "name" field once it is known.
    void SetEntry(std::string entry) { entry_ = std::move(entry); }
    const engine::JsonReader& Reader() const { return reader_; }

    // Any key not in `known` is a problem: typos must not pass as defaults.
    void OnlyKeys(std::initializer_list<std::string_view> known);
    bool Has(std::string_view key) const { return reader_.HasKey(key); }

    std::string String(std::string_view key);
    std::string String(std::string_view key, std::string fallback);
    float Number(std::string_view key);
    float Number(std::string_view key, float fallback);
    int32_t Integer(std::string_view key);
    int32_t Integer(std::string_view key, int32_t fallback);
    // Optional fields with their documented range (both ends included); a value outside it is
    // a problem.
    float Number(std::string_view key, float fallback, float lo, float hi);
    int32_t Integer(std::string_view key, int32_t fallback, int32_t lo, int32_t hi);
    // Required fields with their range.
    float Number(std::string_view key, float lo, float hi);
    int32_t Integer(std::string_view key, int32_t lo, int32_t hi);
    // "lo..hi" as the messages word it.
    static std::string RangeText(float lo, float hi);
    bool Flag(std::string_view key, bool fallback);
    // [x, z] ground points and [x, y, z] vectors.
    engine::Vec2 Point(std::string_view key);
    engine::Vec3 Vector(std::string_view key);
    engine::Vec3 Vector(std::string_view key, const engine::Vec3& fallback);
    // [r, g, b, a], each 0..1.
    engine::Color Colour(std::string_view key);
    engine::Color Colour(std::string_view key, const engine::Color& fallback);
    std::vector<std::string> Names(std::string_view key);
    // The entries of an array field, each an object; none after a problem. A missing optional
    // list is empty.
    std::vector<engine::JsonReader> Objects(std::string_view key, bool required);

private:
    std::optional<engine::JsonReader> Field(std::string_view key);
    // Exactly `count` numbers, or a problem.
    std::vector<float> Numbers(std::string_view key, size_t count);

    engine::JsonReader reader_;
    std::string file_;
    std::string entry_;
    std::string& error_;
};

}  // namespace content
