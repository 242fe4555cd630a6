#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// The persistent data folder. The app sets its path at start-up; tests point it at a temp folder.
// Save-file names arrive with a leading slash ("/EconomyManager") and may come from data, so
// Resolve joins with exactly one separator and refuses names that would reach outside the folder.
class DataFolder {
public:
    explicit DataFolder(Log& log, std::string path = {});

    // Trailing separators are dropped so that Path() + "/Name" never doubles them.
    void SetPath(std::string path);
    const std::string& Path() const { return path_; }
    bool IsSet() const { return !path_.empty(); }

    // The full path of a file directly inside the folder. Accepts "Name", "/Name" and the
    // already-joined "<folder>/Name". Refuses (with a warning, returning nothing) an unset folder,
    // an empty name, "." or "..", a NUL or backslash, and any name naming a subfolder or a
    // path elsewhere ("../x", "/etc/passwd").
    std::optional<std::string> Resolve(std::string_view name) const;

private:
    Log& log_;
    std::string path_;
};

}  // namespace engine
