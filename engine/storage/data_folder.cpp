/*
 * Holds the data folder's path and turns file names into full paths inside it. SetPath normalizes
 * the folder once, and Resolve relies on that when it adds the separator. Resolve rejects bad
 * bytes first, then strips the folder prefix and leading slashes, and accepts only a single path
 * component. Each refusal logs the name in printable form.
 */
#include "engine/storage/data_folder.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

// Names may hold bytes from data; keep the log line printable.
std::string Printable(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A newline becomes \x0a and cannot split the log line. Bytes from 0x80 up pass unchanged,
        // which keeps UTF-8 names readable; the unsigned cast stops them from counting as negative
        // and so below 0x20.
        if (byte < 0x20 || byte == 0x7f) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", byte);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

DataFolder::DataFolder(Log& log, std::string path) : log_(log) {
    SetPath(std::move(path));
}

void DataFolder::SetPath(std::string path) {
    // A lone "/" is kept, since an empty path would mean that the folder is not set.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    path_ = std::move(path);
}

std::optional<std::string> DataFolder::Resolve(std::string_view name) const {
    const auto refuse = [&](std::string_view why) -> std::optional<std::string> {
        log_.Warning("DataFolder: refused file name '" + Printable(name) +
                     "': " + std::string(why));
        return std::nullopt;
    };
    if (path_.empty()) {
        return refuse("the data folder is not set");
    }
    // C file calls stop at the first NUL, so the file opened would not be the one whose name was
    // checked.
    if (name.find('\0') != std::string_view::npos) {
        return refuse("it contains a NUL byte");
    }
    if (name.find('\\') != std::string_view::npos) {
        return refuse("it contains a backslash");
    }

    std::string_view rest = name;
    const std::string joinedPrefix = path_ == "/" ? path_ : path_ + "/";
    // With the folder "/data", "/data/Name" becomes "Name". The prefix includes the slash, so
    // "/database/x" does not match and is refused below for its inner slash.
    if (rest.size() > joinedPrefix.size() && rest.substr(0, joinedPrefix.size()) == joinedPrefix) {
        rest.remove_prefix(joinedPrefix.size());
    }
    while (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }

    if (rest.empty()) {
        return refuse("it names no file");
    }
    // Comparing the whole name is enough, as the next check refuses longer forms such as "../x".
    if (rest == "." || rest == "..") {
        return refuse("it leaves the data folder");
    }
    if (rest.find('/') != std::string_view::npos) {
        return refuse("only files directly inside the data folder are allowed");
    }
    return joinedPrefix + std::string(rest);
}

}  // namespace engine
