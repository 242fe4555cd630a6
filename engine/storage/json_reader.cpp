/*
 * Turns JSON text into typed values through light readers that point into one parsed tree. Parse
 * refuses blank, oversized and too deeply nested text before the library sees it, then requires an
 * object at the root. A read such as GetInt goes through Field, which finds the child and makes a
 * reader for it, and then through AsInt, which checks kind and range. Readers share one Document
 * with the tree, the error list and the parsed flag, so a failure in a nested reader shows in Ok
 * on the root. The tree does not change after Parse, which keeps the node pointers valid.
 */
#include "engine/storage/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonReader::Document {
    std::string fileName;
    nlohmann::json root;
    std::vector<std::string> errors;
    // After a failed parse every read fails without piling up follow-on errors.
    bool parsed = false;
};

namespace {

const std::string kNoError;

const char* KindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        default:
            return "an unknown value";
    }
}

// Gets numbers only, so dump cannot throw on bad text. It prints the parsed value, not the file's
// spelling: 1e20 comes out as 1e+20.
std::string NumberText(const nlohmann::json& v) {
    return v.dump();
}

}  // namespace

JsonReader::JsonReader(std::shared_ptr<Document> doc, const nlohmann::json* node, std::string where,
                       bool byKey)
    : doc_(std::move(doc)), node_(node), where_(std::move(where)), byKey_(byKey) {}

JsonReader JsonReader::Parse(std::string_view text, std::string_view fileName) {
    auto doc = std::make_shared<Document>();
    doc->fileName = std::string(fileName);
    // The reader may point at root before it is filled: root is a member of the shared document,
    // so its address stays the same when the parse result is assigned into it.
    JsonReader reader(doc, &doc->root, {}, false);

    bool blank = true;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            blank = false;
            break;
        }
    }
    if (blank) {
        doc->errors.push_back(doc->fileName + ": the file is empty");
        return reader;
    }
    if (text.size() > kMaxTextBytes) {
        doc->errors.push_back(doc->fileName + ": the file is larger than " +
                              std::to_string(kMaxTextBytes) + " bytes");
        return reader;
    }
    if (NestingDepth(text) > kMaxDepth) {
        doc->errors.push_back(doc->fileName + ": arrays and objects are nested deeper than " +
                              std::to_string(kMaxDepth) + " levels");
        return reader;
    }
    // The base exception type is caught because a bad number is not a parse_error: 1e999 overflows
    // a double and comes as out_of_range.
    try {
        doc->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        doc->root = nullptr;
        doc->errors.push_back(doc->fileName + ": not valid JSON: " + ErrorText(e.what()));
        return reader;
    }
    if (!doc->root.is_object()) {
        doc->errors.push_back(doc->fileName + ": the file holds " + KindName(doc->root) +
                              ", not a JSON object");
        doc->root = nullptr;
        return reader;
    }
    doc->parsed = true;
    return reader;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest is the
// useful part (line, column, what was expected).
std::string JsonReader::ErrorText(const char* what) {
    std::string text(what);
    if (!text.empty() && text.front() == '[') {
        // Cuts through the first "] ", so "[tag] text" becomes "text". A message without that end
        // mark is kept whole.
        const auto close = text.find("] ");
        if (close != std::string::npos) {
            text.erase(0, close + 2);
        }
    }
    // The message quotes the text it last read, which bad input can make as long as it likes.
    constexpr size_t kMaxMessage = 160;
    if (text.size() > kMaxMessage) {
        text.resize(kMaxMessage);
        text += "...";
    }
    return text;
}

// Counts up at an opener and down at a closer of either kind, without checking that they match.
// For {"a":[1,[2]]} it reaches 3. With limit 2 the third opener ends the scan at 3, enough for the
// caller to see the limit passed.
int JsonReader::NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and the brackets after it
            // are not counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool JsonReader::Ok() const {
    return doc_->errors.empty();
}

// The reference may point into the shared list, which a later failed read can reallocate, so copy
// the text to keep it.
const std::string& JsonReader::Error() const {
    return doc_->errors.empty() ? kNoError : doc_->errors.front();
}

const std::vector<std::string>& JsonReader::Errors() const {
    return doc_->errors;
}

// node_ is null only in the temporary reader Field builds to report a missing key.
bool JsonReader::Usable() const {
    return doc_->parsed && node_ != nullptr;
}

std::string JsonReader::Describe() const {
    if (where_.empty()) {
        return "the document";
    }
    return (byKey_ ? "key '" : "entry '") + where_ + "'";
}

void JsonReader::Report(std::string_view problem) const {
    doc_->errors.push_back(doc_->fileName + ": " + Describe() + " " + std::string(problem));
}

// Records nothing, and gives null both for an absent key and for a viewed value that is not an
// object. A key whose value is JSON null still gives a pointer, so HasKey is true for it.
const nlohmann::json* JsonReader::Find(std::string_view key) const {
    if (!Usable() || !node_->is_object()) {
        return nullptr;
    }
    const auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
}

bool JsonReader::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool JsonReader::IsObject() const {
    return Usable() && node_->is_object();
}

bool JsonReader::IsString() const {
    return Usable() && node_->is_string();
}

bool JsonReader::IsNumber() const {
    return Usable() && node_->is_number();
}

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        keys.reserve(node_->size());
        for (const auto& item : node_->items()) {
            keys.push_back(item.key());
        }
    }
    return keys;
}

std::optional<JsonReader> JsonReader::Get(std::string_view key) const {
    return Field(key);
}

// A non-object is reported at this reader's own place, a missing key at the child's place, through
// a temporary reader with no node. Under itemList[1] the key id gets the path itemList[1].id.
std::optional<JsonReader> JsonReader::Field(std::string_view key) const {
    if (!Usable()) {
        return std::nullopt;
    }
    const std::string path = where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    if (!node_->is_object()) {
        Report(std::string("is ") + KindName(*node_) + ", not an object, so it has no key '" +
               std::string(key) + "'");
        return std::nullopt;
    }
    const nlohmann::json* child = Find(key);
    if (child == nullptr) {
        JsonReader(doc_, nullptr, path, true).Report("is missing");
        return std::nullopt;
    }
    return JsonReader(doc_, child, path, true);
}

std::optional<int32_t> JsonReader::AsInt() const {
    if (!Usable()) {
        return std::nullopt;
    }
    const nlohmann::json& v = *node_;
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    const auto outOfRange = [&]() -> std::optional<int32_t> {
        Report("is out of the 32-bit integer range (" + NumberText(v) + ")");
        return std::nullopt;
    };
    // Tested first because is_number_integer is true for unsigned values as well, and reading one
    // above the int64 maximum as int64 would turn it negative. 3000000000 is refused here, being
    // over 2147483647; -5 goes to the signed branch.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) {
            return outOfRange();
        }
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < lo || i > hi) {
            return outOfRange();
        }
        return static_cast<int32_t>(i);
    }
    if (v.is_number_float()) {
        // "5.0" is still a whole number; 1e20 or 2.5 is not a 32-bit integer.
        const double d = v.get<double>();
        if (std::trunc(d) != d) {
            Report("is not a whole number (" + NumberText(v) + ")");
            return std::nullopt;
        }
        // Both bounds are exact in a double, so the cast below stays in range. An integer too long
        // for 64 bits also arrives here as a double and is refused.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            return outOfRange();
        }
        return static_cast<int32_t>(d);
    }
    Report(std::string("is ") + KindName(v) + ", not an integer");
    return std::nullopt;
}

std::optional<float> JsonReader::AsFloat() const {
    if (!Usable()) {
        return std::nullopt;
    }
    const nlohmann::json& v = *node_;
    if (!v.is_number()) {
        Report(std::string("is ") + KindName(v) + ", not a number");
        return std::nullopt;
    }
    const double d = v.get<double>();
    // The shortest text of the largest float reads as a double just above it; what counts is
    // that the value rounds to a finite float (below the largest float plus half its step).
    const double limit =
        static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The largest float is 2^128 - 2^104, so the limit is 2^128 - 2^103. The test is strict
    // because the limit itself is a tie that rounds to infinity, and negated so that NaN fails
    // too. 3.4028235e38 passes, 3.5e38 does not.
    if (!(std::fabs(d) < limit)) {
        Report("is out of the 32-bit float range (" + NumberText(v) + ")");
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<double> JsonReader::AsDouble() const {
    if (!Usable()) {
        return std::nullopt;
    }
    if (!node_->is_number()) {
        Report(std::string("is ") + KindName(*node_) + ", not a number");
        return std::nullopt;
    }
    return node_->get<double>();
}

// Does not ask Usable, so a document that failed to parse gives the text null. The replace handler
// keeps dump from throwing on bytes that are not UTF-8.
std::string JsonReader::Text() const {
    return node_ != nullptr ? node_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                            : std::string();
}

std::optional<bool> JsonReader::AsBool() const {
    if (!Usable()) {
        return std::nullopt;
    }
    if (!node_->is_boolean()) {
        Report(std::string("is ") + KindName(*node_) + ", not a boolean");
        return std::nullopt;
    }
    return node_->get<bool>();
}

std::optional<std::string> JsonReader::AsString() const {
    if (!Usable()) {
        return std::nullopt;
    }
    if (!node_->is_string()) {
        Report(std::string("is ") + KindName(*node_) + ", not a string");
        return std::nullopt;
    }
    return node_->get<std::string>();
}

// Field and AsInt each record their own failure, and a failed Field ends the read, so one call
// adds at most one error.
std::optional<int32_t> JsonReader::GetInt(std::string_view key) const {
    const auto field = Field(key);
    return field ? field->AsInt() : std::nullopt;
}

std::optional<float> JsonReader::GetFloat(std::string_view key) const {
    const auto field = Field(key);
    return field ? field->AsFloat() : std::nullopt;
}

std::optional<bool> JsonReader::GetBool(std::string_view key) const {
    const auto field = Field(key);
    return field ? field->AsBool() : std::nullopt;
}

std::optional<std::string> JsonReader::GetString(std::string_view key) const {
    const auto field = Field(key);
    return field ? field->AsString() : std::nullopt;
}

std::optional<JsonReader> JsonReader::GetObject(std::string_view key) const {
    auto field = Field(key);
    if (!field) {
        return std::nullopt;
    }
    if (!field->node_->is_object()) {
        field->Report(std::string("is ") + KindName(*field->node_) + ", not an object");
        return std::nullopt;
    }
    return field;
}

std::optional<std::vector<JsonReader>> JsonReader::GetArray(std::string_view key) const {
    const auto field = Field(key);
    if (!field) {
        return std::nullopt;
    }
    const nlohmann::json& v = *field->node_;
    if (!v.is_array()) {
        field->Report(std::string("is ") + KindName(v) + ", not an array");
        return std::nullopt;
    }
    std::vector<JsonReader> entries;
    entries.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // The entry points into the shared tree and holds doc_, so it may outlive the vector and
        // this reader. Entry 1 of itemList gets the place itemList[1].
        entries.push_back(
            JsonReader(doc_, &v[i], field->where_ + "[" + std::to_string(i) + "]", false));
    }
    return entries;
}

std::optional<std::vector<int32_t>> JsonReader::GetIntList(std::string_view key) const {
    const auto entries = GetArray(key);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<int32_t> values;
    values.reserve(entries->size());
    bool allRead = true;
    // Reading goes on after a bad entry so that each one is recorded: [1, "x", 2.5] adds errors
    // for entries 1 and 2. Callers do not see the 0 put in their place, since the whole list is
    // then dropped.
    for (const JsonReader& entry : *entries) {
        const auto value = entry.AsInt();
        allRead = allRead && value.has_value();
        values.push_back(value.value_or(0));
    }
    return allRead ? std::optional(std::move(values)) : std::nullopt;
}

std::optional<std::vector<std::string>> JsonReader::GetStringList(std::string_view key) const {
    const auto entries = GetArray(key);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    values.reserve(entries->size());
    bool allRead = true;
    // As in GetIntList, one wrong entry loses the list. An empty array gives an empty list, not
    // nothing.
    for (const JsonReader& entry : *entries) {
        auto value = entry.AsString();
        allRead = allRead && value.has_value();
        values.push_back(value ? std::move(*value) : std::string());
    }
    return allRead ? std::optional(std::move(values)) : std::nullopt;
}

}  // namespace engine
