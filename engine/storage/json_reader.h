#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reads a JSON record field by field without ever throwing. Every failed read (parse error,
// missing key, wrong type, number out of range) returns nothing and is recorded, naming the file
// and the field, in the document's error list, which all readers of one document share:
//
//     JsonReader doc = JsonReader::Parse(*text, "EconomyManager");
//     std::optional<int32_t> coins = doc.GetInt("totalCoin");
//     if (!doc.Ok()) { log.Warning(doc.Error()); ... }
//
// Nested readers (objects and array entries) keep the document alive and add their place to the
// messages: "InventoryManager: key 'itemList[1].id' is missing".
class JsonReader {
public:
    // Nesting deeper than this is refused before parsing: no file of the game comes close, and
    // every pass over a parsed value (the parse itself, dumps, comparisons) recurses per level.
    static constexpr int kMaxDepth = 64;
    // Texts longer than this are refused unread.
    static constexpr size_t kMaxTextBytes = 4u << 20;

    // Text that must hold one JSON object. A failed parse gives a reader with an error, on
    // which every read fails quietly (no further errors are added).
    static JsonReader Parse(std::string_view text, std::string_view fileName);
    // The deepest nesting of arrays and objects in `text` (strings skipped), counted only up to
    // `limit + 1`; the text need not be valid JSON.
    static int NestingDepth(std::string_view text, int limit = kMaxDepth);
    // The useful part of a JSON library error message (line, column, what was expected), without
    // its "[json.exception...] " tag and cut to a length fit for a log line.
    static std::string ErrorText(const char* what);

    // No error so far anywhere in the document.
    bool Ok() const;
    // The first error, or empty.
    const std::string& Error() const;
    const std::vector<std::string>& Errors() const;

    // Reads by key on an object. HasKey records nothing, so optional fields test it first.
    bool HasKey(std::string_view key) const;
    // The keys of the viewed object, sorted (the file's order is not kept).
    std::vector<std::string> Keys() const;
    // A field of any kind, for values whose kind varies (test it with the Is* forms).
    std::optional<JsonReader> Get(std::string_view key) const;
    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<JsonReader> GetObject(std::string_view key) const;
    // One reader per entry, each viewing any kind of value (read it with the As* forms).
    std::optional<std::vector<JsonReader>> GetArray(std::string_view key) const;
    std::optional<std::vector<int32_t>> GetIntList(std::string_view key) const;
    std::optional<std::vector<std::string>> GetStringList(std::string_view key) const;

    // Reads of the viewed value itself, for array entries.
    std::optional<int32_t> AsInt() const;
    std::optional<float> AsFloat() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;
    // Any number as a double, without a range check.
    std::optional<double> AsDouble() const;
    // The viewed value as compact JSON text.
    std::string Text() const;
    // Kind tests record nothing.
    bool IsObject() const;
    bool IsString() const;
    bool IsNumber() const;

    // Where this reader stands in its document: "itemList[1]"; empty for the root.
    const std::string& Where() const { return where_; }

private:
    struct Document;

    JsonReader(std::shared_ptr<Document> doc, const nlohmann::json* node, std::string where,
               bool byKey);

    const nlohmann::json* Find(std::string_view key) const;
    // The reader of a field, or nothing with a "missing" / "not an object" error.
    std::optional<JsonReader> Field(std::string_view key) const;
    std::string Describe() const;
    void Report(std::string_view problem) const;
    bool Usable() const;

    std::shared_ptr<Document> doc_;
    const nlohmann::json* node_ = nullptr;
    std::string where_;
    bool byKey_ = false;  // reached through a key rather than an array index
};

}  // namespace engine
