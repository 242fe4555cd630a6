#pragma once

#include <string>

namespace progress_test {

// A fresh, empty folder under the system's temp folder, removed with everything in it when the
// object goes.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The folder's path followed by the name ("/EconomyManager").
    std::string File(const std::string& name) const { return path_ + name; }
    // The whole file, or "<missing>".
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& text) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace progress_test
