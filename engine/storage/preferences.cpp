/*
 * Keeps preferences in two maps: values_ holds text and floats, kept_ holds the JSON text of
 * entries of other kinds. The constructor loads both once; after that, reads are served from
 * memory, and an accepted set changes the maps and calls Save, which rewrites the whole file. A
 * key sits in at most one map: loading puts it in one, and a set erases it from kept_ first. When
 * the main write fails, unsaved_ stays set until a later Save succeeds, and Flush calls Save only
 * while it is set.
 */
#include "engine/storage/preferences.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace engine {

// The path is worked out once, so a later change of the folder needs a new Preferences object.
Preferences::Preferences(const DataFolder& folder, Log& log)
    // Without a folder the preferences live in memory only; that is not worth a warning.
    : log_(log), path_(folder.IsSet() ? folder.Resolve(kFileName) : std::nullopt) {
    Load();
}

void Preferences::Load() {
    if (!path_ || !FileStore::Exists(*path_)) {
        return;
    }
    std::string reason;
    const std::optional<std::string> text = FileStore::ReadText(*path_, &reason);
    if (text && ReadFrom(*text, reason)) {
        return;
    }
    values_.clear();
    kept_.clear();
    std::string message = "Preferences: '" + std::string(kFileName) + "' is unusable (" +
                          (text ? reason : "it cannot be read: " + reason) + ")";
    const std::string aside = MoveAside();
    message += aside.empty() ? "; it could not be moved aside" : "; it is kept as '" + aside + "'";
    const std::string previousPath = *path_ + std::string(kPreviousSuffix);
    std::string previousReason;
    if (const std::optional<std::string> previous = FileStore::ReadText(previousPath);
        previous && ReadFrom(*previous, previousReason)) {
        log_.Warning(message + "; its previous copy is restored");
        // Writes the copy back only if the bad file was moved, so this step cannot overwrite it.
        // Without the write-back the main file would be absent, and a restart before the next set
        // would load nothing.
        if (!aside.empty()) {
            FileStore::WriteTextAtomic(*path_, *previous, log_);
        }
        return;
    }
    values_.clear();
    kept_.clear();
    log_.Warning(message + "; starting empty");
}

bool Preferences::ReadFrom(const std::string& text, std::string& reason) {
    const JsonReader doc = JsonReader::Parse(text, kFileName);
    if (!doc.Ok()) {
        reason = doc.Error();
        return false;
    }
    std::string others;
    for (const std::string& key : doc.Keys()) {
        const JsonReader value = *doc.Get(key);
        std::optional<float> number;
        if (value.IsNumber()) {
            // A number beyond a float is kept as it stands rather than read.
            const double d = *value.AsDouble();
            if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                number = static_cast<float>(d);
            }
        }
        if (value.IsString()) {
            values_[key] = *value.AsString();
        } else if (number) {
            values_[key] = *number;
        } else {
            // Reached by true, null, arrays, objects and numbers such as 1e39, which is over the
            // float maximum of about 3.4e38. Save parses the text back into JSON.
            kept_[key] = value.Text();
            others += (others.empty() ? "'" : ", '") + key + "'";
        }
    }
    if (!others.empty()) {
        log_.Warning("Preferences: " + std::string(kFileName) + ": " + others +
                     " hold neither text nor a 32-bit float; kept as they are");
    }
    return true;
}

std::string Preferences::MoveAside() {
    const std::string base = *path_ + std::string(kBadSuffix);
    std::string aside = base;
    // rename would replace an existing file, so a free name is looked for first:
    // preferences.json.bad, then preferences.json.bad-2, then preferences.json.bad-3.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    // A rename keeps even a huge file without copying it.
    if (std::rename(path_->c_str(), aside.c_str()) != 0) {
        return {};
    }
    const size_t slash = aside.find_last_of('/');
    return slash == std::string::npos ? aside : aside.substr(slash + 1);
}

void Preferences::Save() {
    if (!path_) {
        // Warns once per object. unsaved_ stays false here, so Flush does nothing without a path.
        if (!warnedUnsaved_) {
            warnedUnsaved_ = true;
            log_.Warning("Preferences: the data folder is not set; they live in memory only");
        }
        return;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, raw] : kept_) {
        root[key] = nlohmann::json::parse(raw, nullptr, false);
    }
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            root[key] = *text;
        } else {
            // The float is widened to a double, so 0.1f is written as 0.10000000149011612 and
            // reads back as the same float.
            root[key] = std::get<float>(value);
        }
    }
    // Keys and texts come from callers; bytes that are not UTF-8 are replaced rather than
    // letting the serializer throw.
    const std::string text =
        root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    unsaved_ = !FileStore::WriteTextAtomic(*path_, text, log_);
    // The spare is written only after the main file, with the same text, so a failed main write
    // leaves the older spare alone.
    if (!unsaved_) {
        // The spare copy is a convenience; its failure must not add a second warning to the
        // one a real write would give for the same cause.
        Log quiet;
        quiet.SetEcho(false);
        FileStore::WriteTextAtomic(*path_ + std::string(kPreviousSuffix), text, quiet);
    }
}

void Preferences::Flush() {
    if (unsaved_) {
        Save();
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end() || kept_.find(key) != kept_.end();
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size() + kept_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    for (const auto& [key, value] : kept_) {
        keys.push_back(key);
    }
    // Each map is sorted, the joined list is not: values a, c and kept b arrive as a, c, b.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    kept_.erase(std::string(key));
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Refused before either map changes, so the earlier value stays.
    if (!std::isfinite(value)) {
        log_.Warning("Preferences: refused a non-finite value for key '" + std::string(key) + "'");
        return;
    }
    kept_.erase(std::string(key));
    values_.insert_or_assign(std::string(key), value);
    Save();
}
// get_if gives null when the key holds a float. An entry in kept_ gives nothing here either,
// although HasKey is true for it.
std::optional<std::string> Preferences::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<float> Preferences::GetFloat(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    const auto* number = std::get_if<float>(&it->second);
    return number ? std::optional<float>(*number) : std::nullopt;
}

}  // namespace engine
