// Any bytes as each of the four save files: the save manager loads a record or keeps the file
// aside and says why; it never crashes, and an unusable file is never left where it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "fuzz/scratch_folder.h"
#include "game/progress/economy_save_obj.h"
#include "game/progress/energy_manager_save_obj.h"
#include "game/progress/inventory_manager_save_object.h"
#include "game/progress/level_save_obj.h"
#include "game/progress/save_manager.h"

namespace {

void LoadOne(game::SaveManager& saves, game::SaveObj& record, const std::string& path,
             const uint8_t* data, size_t size) {
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool exists = false;
    if (!saves.LoadInto(record, path, exists) && !std::filesystem::exists(path + ".bad")) {
        std::abort();  // an unusable file must have been kept aside
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = ScratchFolder("onethumb_saves_fuzz");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    engine::Log log;
    log.SetEcho(false);
    game::SaveManager saves(log);
    engine::ManualClock clock(1'700'000'000'000);
    game::EconomySaveObj coins;
    LoadOne(saves, coins, dir + "/EconomyManager", data, size);
    game::LevelSaveObj level;
    LoadOne(saves, level, dir + "/LevelManager", data, size);
    game::EnergyManagerSaveObj energy(clock);
    LoadOne(saves, energy, dir + "/EnergyManager", data, size);
    game::InventoryManagerSaveObject inventory(nullptr, log);
    LoadOne(saves, inventory, dir + "/InventoryManager", data, size);
    return 0;
}
