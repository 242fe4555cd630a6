#include "engine/storage/preferences.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace engine {

Preferences::Preferences(const DataFolder& folder, Log& log)
    // Without a folder the preferences live in memory only; that is not worth a warning.
    : log_(log), path_(folder.IsSet() ? folder.Resolve(kFileName) : std::nullopt) {
    Load();
}

void Preferences::Load() {
    if (!path_ || !FileStore::Exists(*path_)) {
        return;
    }
    const std::optional<std::string> text = FileStore::ReadText(*path_);
    if (!text) {
        log_.Warning("Preferences: could not read '" + *path_ + "'; starting empty");
        return;
    }
    const JsonReader doc = JsonReader::Parse(*text, kFileName);
    if (!doc.Ok()) {
        log_.Warning("Preferences: " + doc.Error() + "; starting empty");
        return;
    }
    // One bad entry costs only that entry.
    for (const std::string& key : doc.Keys()) {
        const JsonReader value = *doc.Get(key);
        if (value.IsString()) {
            values_[key] = *value.AsString();
        } else if (value.IsNumber()) {
            if (const auto number = value.AsFloat()) {
                values_[key] = *number;
            }
        } else {
            log_.Warning("Preferences: " + std::string(kFileName) + ": key '" + key +
                         "' holds neither text nor a number; ignored");
        }
    }
    for (const std::string& error : doc.Errors()) {
        log_.Warning("Preferences: " + error + "; ignored");
    }
}

void Preferences::Save() {
    if (!path_) {
        if (!warnedUnsaved_) {
            warnedUnsaved_ = true;
            log_.Warning("Preferences: the data folder is not set; they live in memory only");
        }
        return;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            root[key] = *text;
        } else {
            root[key] = std::get<float>(value);
        }
    }
    // Keys and texts come from callers; bytes that are not UTF-8 are replaced rather than
    // letting the serializer throw.
    unsaved_ = !FileStore::WriteTextAtomic(
        *path_, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", log_);
}

void Preferences::Flush() {
    if (unsaved_) {
        Save();
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    return keys;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_.Warning("Preferences: refused a non-finite value for key '" + std::string(key) + "'");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    Save();
}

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
