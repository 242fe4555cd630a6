#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {

// Stored preferences: text and float values by key, kept in "preferences.json" in the data
// folder. The file is read once at construction and rewritten whole, atomically, at every set;
// each rewrite also leaves a spare copy, "preferences.json.prev". A file that cannot
// be read (corrupt, truncated, too large) is moved aside as "preferences.json.bad" (never
// overwritten or deleted), the spare copy is restored, and one warning says why. Entries
// holding neither text nor a 32-bit float are kept as they stand and written back unchanged.
// Values survive a failed write in memory for the rest of the session.
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";
    static constexpr std::string_view kPreviousSuffix = ".prev";
    static constexpr std::string_view kBadSuffix = ".bad";

    // The folder must already be set; without it the preferences live in memory only.
    Preferences(const DataFolder& folder, Log& log);

    // Also true for a kept entry of another kind: its presence marks the step as done.
    bool HasKey(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    // Non-finite values are refused with a warning: JSON cannot hold them.
    void SetFloat(std::string_view key, float value);
    // Nothing when the key is absent or holds the other kind of value.
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    // Writes the values again when the last write failed; nothing otherwise (every set
    // writes at once).
    void Flush();
    bool Unsaved() const { return unsaved_; }
    // Every stored key, sorted (for dumps).
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<std::string, float>;

    void Load();
    // Fills the values from `text`; false with `reason` set when it is not a JSON object.
    bool ReadFrom(const std::string& text, std::string& reason);
    // Moves the unusable file aside; the name it got, or empty.
    std::string MoveAside();
    void Save();

    Log& log_;
    std::optional<std::string> path_;
    std::map<std::string, Value, std::less<>> values_;
    // Entries of other kinds, as their JSON text.
    std::map<std::string, std::string, std::less<>> kept_;
    bool warnedUnsaved_ = false;
    bool unsaved_ = false;
};

}  // namespace engine
