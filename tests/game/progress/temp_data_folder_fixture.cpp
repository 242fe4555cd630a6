/*
 * Gives tests real files to work on: the constructor makes a uniquely named folder, Read and Write
 * take names inside it, and the destructor removes it.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/progress/temp_data_folder.h"

namespace progress_test {

TempDataFolder::TempDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "onethumb_progress_XXXXXX").string();
    // mkdtemp fills in the six X's in place, so pattern must be writable; on failure path_ stays
    // empty.
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempDataFolder::~TempDataFolder() {
    std::error_code ec;
    if (!path_.empty()) {
        // A folder left without owner rights could not be emptied. The error-code overloads keep
        // failures from throwing in the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
}

std::string TempDataFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempDataFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << text;
}

bool TempDataFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

}  // namespace progress_test
