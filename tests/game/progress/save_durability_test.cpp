#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <random>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/progress/economy_save_obj.h"
#include "game/progress/energy_manager_save_obj.h"
#include "game/progress/inventory_manager_save_object.h"
#include "game/progress/level_save_obj.h"
#include "game/progress/save_manager.h"
#include "tests/game/progress/temp_data_folder.h"

namespace {

// Writes the four files over and over with growing values until killed, counting the writes
// that fail in `failures` (memory shared with the test).
[[noreturn]] void WriteForever(const progress_test::TempDataFolder& folder,
                               std::atomic<int>* failures) {
    engine::Log log;
    log.SetEcho(false);
    game::SaveManager saves(log);
    engine::ManualClock clock(1'700'000'000'000);
    game::InventoryManagerSaveObject::ItemMap items;
    game::InventoryManagerSaveObject::ItemMap equipped;
    game::MaterialMap materials;
    for (int32_t n = 1;; ++n) {
        game::EconomySaveObj coins(n);
        if (!saves.SaveObject(coins, folder.File("/EconomyManager"))) {
            ++*failures;
        }
        clock.Advance(1000);
        game::EnergyManagerSaveObj energy(clock.Now(), clock, n % 20);
        if (!saves.SaveObject(energy, folder.File("/EnergyManager"))) {
            ++*failures;
        }
        game::ItemInstance item;
        item.id = n;
        item.itemBaseName = "Ring";
        items[n] = item;
        materials.Set("Weapon_Rune_", n);
        game::InventoryManagerSaveObject inventory(items, equipped, materials, n, log);
        if (!saves.SaveObject(inventory, folder.File("/InventoryManager"))) {
            ++*failures;
        }
        game::LevelSaveObj level(1 + n % 5, n % 6);
        if (!saves.SaveObject(level, folder.File("/LevelManager"))) {
            ++*failures;
        }
    }
}

class SaveDurability : public ::testing::TestWithParam<int> {};

// However a write is cut off, every file is a whole version, old or new, and loads as is; also
// with two writers on one folder, whose writes must never pass off each other's half-written
// temp files as whole.
TEST_P(SaveDurability, KilledWritersLeaveWholeFiles) {
    const int writers = GetParam();
    progress_test::TempDataFolder folder;
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* failures = new (shared) std::atomic<int>(0);
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> pause(200, 20000);
    // Rounds go on (up to a bound) until the writers have got through whole rounds, however
    // slow the machine is.
    for (int round = 0; round < 40 || (round < 400 && !folder.Exists("/LevelManager")); ++round) {
        pid_t children[2] = {-1, -1};
        for (int w = 0; w < writers; ++w) {
            children[w] = fork();
            ASSERT_GE(children[w], 0);
            if (children[w] == 0) {
                WriteForever(folder, failures);
            }
        }
        usleep(static_cast<useconds_t>(pause(random) * (round < 40 ? 1 : 5)));
        for (int w = 0; w < writers; ++w) {
            kill(children[w], SIGKILL);
            int status = 0;
            waitpid(children[w], &status, 0);
        }

        engine::Log log;
        log.SetEcho(false);
        log.StartCapture();
        game::SaveManager saves(log);
        engine::ManualClock clock;
        bool exists = false;
        game::EconomySaveObj coins;
        game::EnergyManagerSaveObj energy(clock);
        game::InventoryManagerSaveObject inventory(nullptr, log);
        game::LevelSaveObj level;
        for (const auto& [record, file] :
             {std::pair<game::SaveObj*, const char*>{&coins, "/EconomyManager"},
              {&energy, "/EnergyManager"},
              {&inventory, "/InventoryManager"},
              {&level, "/LevelManager"}}) {
            if (!folder.Exists(file)) {
                continue;  // killed before its first write
            }
            EXPECT_TRUE(saves.LoadInto(*record, folder.File(file), exists)) << file;
        }
        for (const engine::LogEntry& line : log.Captured()) {
            EXPECT_EQ(line.text.find("unusable"), std::string::npos) << line.text;
        }
        EXPECT_FALSE(folder.Exists("/EconomyManager.bad"));
        if (HasFailure()) {
            break;
        }
    }
    // The writers did get through whole rounds, and none of their writes failed: two writers
    // never trip over each other's temp files.
    EXPECT_TRUE(folder.Exists("/LevelManager"));
    EXPECT_EQ(failures->load(), 0);
    munmap(shared, sizeof(std::atomic<int>));
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveDurability, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Writers"; });

}  // namespace
