#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/file_system_calls.h"

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
class FileStore {
public:
    // The whole content of a regular file; nothing when it is missing, not a regular file or
    // cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);

    // True when a regular file (or a link to one) stands at the path.
    static bool Exists(const std::string& path);

    // Replaces the file so that a crash or a failure at any point leaves either the old or the
    // new content, never a mix: the text goes to "<path>.tmp" in the same folder, is flushed to
    // disk, renamed over the target, and the folder entry is flushed. Creates the folder if
    // missing. On failure the temporary file is removed, a warning names the file and the cause,
    // the old file is left as it was, and the result is false. `calls` makes the system calls
    // (the real ones unless a test watches them).
    static bool WriteTextAtomic(const std::string& path, std::string_view text, Log& log,
                                FileSystemCalls& calls = FileSystemCalls::System());

    // The temporary file a write goes through; a leftover one is simply overwritten next time.
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
