/*
 * Finds the window library near the executable, loads it on first need and forwards calls to its
 * entry points by symbol name. Run and PrefPath both go through Load, which keeps one handle for
 * the process. Without the module Run reports an error and returns 1, while PrefPath works the
 * folder out from the environment.
 */
#include "app/cli/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef ONETHUMB_WINDOW_MODULE_DIRS
#define ONETHUMB_WINDOW_MODULE_DIRS "."
#endif

namespace app {

namespace {

using RunEntry = int (*)(GameSession*, const AppOptions*, FrameDriver*);
using PrefPathEntry = char* (*)();

constexpr const char* kModuleFile = "libonethumb_window.so";

// The folders to look in, relative to the executable's own, separated by ':'.
std::vector<std::string> ModuleDirs() {
    std::vector<std::string> dirs;
    std::string list = ONETHUMB_WINDOW_MODULE_DIRS;
    size_t start = 0;
    while (start <= list.size()) {
        // With no ':' left, find gives npos and min cuts it to the length. For "a::b" the ends are
        // 1, 2 and 4, the empty middle part is skipped, and start becomes 5, which stops the loop.
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            dirs.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return dirs;
}

}  // namespace

void* WindowModule::Load(std::string& error) {
    // Only a successful load is remembered; after a failure the next call searches again.
    static void* handle = nullptr;
    if (handle != nullptr) {
        return handle;
    }
    std::error_code ec;
    // The link names the real binary, so starting through a symlink still searches beside the
    // executable itself.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the executable's folder: " + ec.message();
        return nullptr;
    }
    error.clear();
    for (const std::string& dir : ModuleDirs()) {
        const std::filesystem::path file = exe.parent_path() / dir / kModuleFile;
        if (!std::filesystem::exists(file, ec)) {
            continue;
        }
        // Bound at once: a missing symbol is reported here, not halfway through a run.
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            return handle;
        }
        // The first folder that holds the file settles the search: if it will not load, its own
        // reason is reported and later folders are not tried.
        const char* why = dlerror();
        error = why != nullptr ? why : ("cannot load " + file.string());
        return nullptr;
    }
    error = std::string(kModuleFile) + " is missing beside " + exe.string() +
            "; the window cannot open (--headless still runs)";
    return nullptr;
}

int WindowModule::Run(GameSession& session, const AppOptions& options, FrameDriver* driver) {
    std::string error;
    void* handle = Load(error);
    auto run = handle != nullptr ? reinterpret_cast<RunEntry>(dlsym(handle, kRunEntry)) : nullptr;
    if (run == nullptr) {
        // Load sets a message when it fails, so an empty one means the module loaded but lacks the
        // symbol.
        if (error.empty()) {
            error = std::string("the window module has no ") + kRunEntry;
        }
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return 1;
    }
    return run(&session, &options, driver);
}

std::string WindowModule::PrefPath() {
    std::string error;
    if (void* handle = Load(error)) {
        if (auto entry = reinterpret_cast<PrefPathEntry>(dlsym(handle, kPrefPathEntry))) {
            char* path = entry();
            // A null path becomes an empty string and is returned as it is, without trying the
            // environment below; GameSession then runs without saving. The entry must hand over
            // memory that std::free can release.
            std::string result = path != nullptr ? path : "";
            std::free(path);
            return result;
        }
    }
    // Where SDL would put it on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/onethumb/onethumb/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/onethumb/onethumb/";
    }
    return {};
}

}  // namespace app
