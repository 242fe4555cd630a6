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
    // Every file the game reads is small; anything larger is refused rather than loaded.
    static constexpr size_t kMaxReadBytes = 4u << 20;

    // The whole content of a regular file; nothing when it is missing, not a regular file (a
    // FIFO, a device such as /dev/zero), larger than `maxBytes` (a huge sparse file too) or
    // cannot be read. `why`, when given, receives the cause in a few words.
    static std::optional<std::string> ReadText(const std::string& path, std::string* why = nullptr,
                                               size_t maxBytes = kMaxReadBytes);

    // True when a regular file (or a link to one) stands at the path.
    static bool Exists(const std::string& path);

    // Replaces the file so that a crash or a failure at any point leaves either the old or the
    // new content, never a mix: the text goes to a temporary file of its own in the same folder
    // (TempPathFor), so that two writers never share one, is flushed to
    // disk, renamed over the target, and the folder entry is flushed. Creates the folder if
    // missing. On failure the temporary file is removed, a warning names the file and the cause,
    // the old file is left as it was, and the result is false. `calls` makes the system calls
    // (the real ones unless a test watches them).
    static bool WriteTextAtomic(const std::string& path, std::string_view text, Log& log,
                                FileSystemCalls& calls = FileSystemCalls::System());

    // A fresh temporary name for one write: "<path>.tmp.<process>.<count>". Writers in other
    // processes or threads never pick the same name, so none renames another's half-written file.
    static std::string TempPathFor(const std::string& path);
    // True for a name TempPathFor can give for some path (leftovers of a killed writer).
    static bool IsTempName(std::string_view fileName);
};

}  // namespace engine
