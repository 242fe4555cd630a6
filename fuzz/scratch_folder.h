#pragma once

// The folder a file harness writes its input into: made once per process under the system's
// temporary folder, with a unique name that starts with `prefix`, and removed with all it holds
// when the process exits.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolderOwner {
public:
    explicit ScratchFolderOwner(const char* prefix)
        : path_((std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX"))
                    .string()) {
        if (::mkdtemp(path_.data()) == nullptr) {
            std::abort();
        }
    }
    ~ScratchFolderOwner() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolderOwner(const ScratchFolderOwner&) = delete;
    ScratchFolderOwner& operator=(const ScratchFolderOwner&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline const std::string& ScratchFolder(const char* prefix) {
    static const ScratchFolderOwner folder(prefix);
    return folder.Path();
}
