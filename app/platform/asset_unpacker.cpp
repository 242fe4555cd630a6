#include "app/platform/asset_unpacker.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

namespace app {

namespace {

// The whole file through SDL's reader; false when it cannot be opened or read.
bool ReadPacked(const std::string& path, std::string& out) {
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const size_t got = SDL_RWread(in, buffer, 1, sizeof buffer);
        if (got == 0) {
            break;
        }
        out.append(buffer, got);
    }
    SDL_RWclose(in);
    return true;
}

}  // namespace

bool AssetUnpacker::Unpack(const std::string& from, const std::vector<std::string>& names,
                           const std::string& to, engine::Log& log) {
    bool ok = true;
    std::string text;
    for (const std::string& name : names) {
        // Names come from the build, never from outside; still, none may climb out of `to`.
        if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
            log.Warning("Packed file '" + name + "' has an unsafe name; skipped");
            ok = false;
            continue;
        }
        const std::string source = from.empty() ? name : from + "/" + name;
        if (!ReadPacked(source, text)) {
            log.Warning("Packed file '" + source + "' cannot be read (" + SDL_GetError() + ")");
            ok = false;
            continue;
        }
        const std::string target = to + "/" + name;
        // Only a changed file is written again: a start does not wear the phone's storage.
        if (std::optional<std::string> old = engine::FileStore::ReadText(target); old == text) {
            continue;
        }
        if (!engine::FileStore::WriteTextAtomic(target, text, log)) {
            ok = false;
        }
    }
    return ok;
}

std::vector<std::string> AssetUnpacker::SplitList(std::string_view list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            names.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

}  // namespace app
