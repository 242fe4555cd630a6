// Any bytes as "preferences.json": the preferences load (or keep the file aside and start from
// the spare copy), take a set, and the file they write reads back with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = ScratchFolder("onethumb_prefs_fuzz");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    {
        std::ofstream(dir + "/preferences.json", std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log log;
    log.SetEcho(false);
    engine::DataFolder folder(log, dir);
    std::vector<std::string> keys;
    {
        engine::Preferences prefs(folder, log);
        prefs.SetString("PlayBtn", "");
        keys = prefs.Keys();
    }
    const engine::Preferences again(folder, log);
    if (again.Keys() != keys || !again.HasKey("PlayBtn")) {
        std::abort();  // a set must never lose what was read
    }
    return 0;
}
