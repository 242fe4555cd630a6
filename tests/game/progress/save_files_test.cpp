#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/progress/economy_manager.h"
#include "game/progress/economy_save_obj.h"
#include "game/progress/energy_manager.h"
#include "game/progress/energy_manager_save_obj.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/level_save_obj.h"
#include "game/progress/save_manager.h"
#include "tests/game/progress/progress_menu.h"

namespace {

using progress_test::ProgressMenu;

// What a first launch on an empty folder must write, worked out by hand: keys in declaration
// order, compact, the date 2024-01-01 00:00:00 UTC as its local-kind 64-bit value
// (638396640000000000 ticks with bit 63 set), the torch at level 1 with its base values.
TEST(SaveFiles, FirstLaunchWritesTheDefaultsExactly) {
    ProgressMenu menu;
    menu.Open();
    EXPECT_EQ(menu.folder.Read("/EconomyManager"), R"({"totalCoin":0})");
    EXPECT_EQ(menu.folder.Read("/LevelManager"), R"({"level":1,"currentLevel":1})");
    EXPECT_EQ(menu.folder.Read("/EnergyManager"),
              R"({"currEnergy":20,"lastFillDateBinaryString":"-8584975396854775808"})");
    EXPECT_EQ(menu.folder.Read("/InventoryManager"),
              R"({"itemList":[],"equippedItemList":[{"id":1,"itemBase":{"instanceID":0},)"
              R"("itemBaseName":"Torch","upgCount":1,"attackDamage":5.0,"attackSpeed":1.2,)"
              R"("armor":0.0,"hp":10.0}],"materialNames":["Weapon_Rune_","Belt_Rune_",)"
              R"("Helmet_Rune_","Ring_Rune_"],"materialCount":[0,0,0,0],"lastID":1})");
    EXPECT_EQ(menu.Warnings(), 0);
}

// A float field reads back to the very same 32-bit value, whatever its decimal form.
TEST(SaveFiles, FloatsReadBackToTheSameValue) {
    ProgressMenu menu;
    menu.Open();
    game::InventoryManager* inventory = menu.Inventory();
    const float awkward[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f};
    int id = 0;
    for (float value : awkward) {
        inventory->AddItem(&menu.ring);
        id = inventory->lastID;
        inventory->itemDict[id].attackSpeed = value;
    }
    inventory->AddMaterial("Ring_Rune_", 1);  // writes the file
    menu.Relaunch();
    menu.Open();
    EXPECT_EQ(menu.Warnings(), 0);
    id -= static_cast<int>(std::size(awkward));
    for (float value : awkward) {
        ++id;
        ASSERT_TRUE(menu.Inventory()->itemDict.contains(id));
        EXPECT_EQ(menu.Inventory()->itemDict[id].attackSpeed, value);
    }
}

// Both load forms over one file: the record, or none without a file.
TEST(SaveFiles, LoadObjectFormsGiveTheRecordOrNone) {
    progress_test::TempDataFolder folder;
    engine::Log log;
    log.SetEcho(false);
    game::SaveManager saves(log);
    bool exists = true;
    EXPECT_EQ(saves.LoadObject<game::LevelSaveObj>(folder.File("/LevelManager"), exists), nullptr);
    EXPECT_FALSE(exists);
    game::LevelSaveObj stored(4, 3);
    ASSERT_TRUE(saves.SaveObject(stored, folder.File("/LevelManager")));
    std::unique_ptr<game::LevelSaveObj> loaded =
        saves.LoadObject<game::LevelSaveObj>(folder.File("/LevelManager"), exists);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(exists);
    EXPECT_EQ(loaded->level, 4);
    EXPECT_EQ(loaded->currentLevel, 3);
    std::unique_ptr<game::EconomySaveObj> none =
        saves.LoadObject<game::EconomySaveObj>(folder.File("/EconomyManager"));
    EXPECT_EQ(none, nullptr);
}

// Coins saturate at the 32-bit range instead of wrapping round to a debt.
TEST(SaveFiles, CoinsSaturate) {
    ProgressMenu menu;
    menu.Open();
    menu.Economy()->AddCoins(2'000'000'000);
    menu.Economy()->AddCoins(2'000'000'000);
    EXPECT_EQ(menu.Economy()->totalCoin, 2'147'483'647);
    EXPECT_EQ(menu.folder.Read("/EconomyManager"), R"({"totalCoin":2147483647})");
}

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// The energy file stores an instant, not a wall-clock reading: written in Tokyo, it reads back
// in New York as the same moment.
TEST(SaveFiles, EnergyDateReloadsToTheSameInstantInAnotherZone) {
    progress_test::TempDataFolder folder;
    engine::Log log;
    log.SetEcho(false);
    game::SaveManager saves(log);
    engine::SystemClock device;
    const engine::LocalDateTime tokyoNoon{2024, 6, 1, 12, 0, 0, 0};
    {
        ZoneGuard tokyo("Asia/Tokyo");
        game::EnergyManagerSaveObj record(tokyoNoon, device, 7);
        ASSERT_TRUE(saves.SaveObject(record, folder.File("/EnergyManager")));
    }
    EXPECT_EQ(folder.Read("/EnergyManager"),
              // 2024-06-01 03:00:00 UTC = 638528076000000000 ticks, bit 63 set.
              R"({"currEnergy":7,"lastFillDateBinaryString":"-8584843960854775808"})");
    ZoneGuard newYork("America/New_York");
    game::EnergyManagerSaveObj loaded(device);
    bool exists = false;
    ASSERT_TRUE(saves.LoadInto(loaded, folder.File("/EnergyManager"), exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(loaded.currEnergy, 7);
    // 03:00 UTC is 23:00 the evening before in New York (summer time, UTC-4).
    EXPECT_EQ(loaded.lastFillDate, (engine::LocalDateTime{2024, 5, 31, 23, 0, 0, 0}));
}

struct BadFile {
    const char* name;
    const char* file;
    const char* text;
    const char* reason;  // a fragment of the warning
};

class BadSaveFiles : public ::testing::TestWithParam<BadFile> {};

// A damaged file never crashes the menu nor disappears: it is kept aside byte for byte, one
// warning names it and says why, and the game goes on from the previous good copy.
TEST_P(BadSaveFiles, AreKeptAsideAndRecoveredFromThePreviousCopy) {
    const BadFile& c = GetParam();
    ProgressMenu menu;
    menu.Open();
    // Two saves of every file, so each has a previous good copy that differs from the first.
    menu.Economy()->AddCoins(100);
    menu.Economy()->AddCoins(23);
    menu.Energy()->SpendEnergy(5);
    menu.Energy()->SpendEnergy(5);
    menu.Inventory()->AddItem(&menu.cap);
    menu.Level()->SetMaxLevel(true);
    menu.Level()->SetLevelNo(2);
    const std::string previous = menu.folder.Read(std::string(c.file) + ".prev");
    ASSERT_NE(previous, "<missing>");
    menu.Relaunch();
    menu.folder.Write(c.file, c.text);

    menu.Open();
    EXPECT_EQ(menu.folder.Read(std::string(c.file) + ".bad"), c.text);
    EXPECT_EQ(menu.Warnings(), 1);
    EXPECT_TRUE(menu.E().GetLog().Contains(std::string(c.file).substr(1)));
    EXPECT_TRUE(menu.E().GetLog().Contains(c.reason)) << menu.E().GetLog().Captured()[0].text;
    EXPECT_TRUE(menu.E().GetLog().Contains("previous copy is restored"));
    // The previous copy's values, and the file holds them again.
    const std::string file = c.file;
    if (file == "/EconomyManager") {
        EXPECT_EQ(menu.Economy()->totalCoin, 100);
    } else if (file == "/EnergyManager") {
        EXPECT_EQ(menu.Energy()->currEnergy, 15);
    } else if (file == "/LevelManager") {
        EXPECT_EQ(menu.Level()->level, 2);
        EXPECT_EQ(menu.Level()->currentLevel, 1);
    } else {
        // Adding the cap wrote twice: first the new last id, then the item itself.
        EXPECT_EQ(menu.Inventory()->lastID, 2);
        EXPECT_TRUE(menu.Inventory()->itemDict.empty());
        EXPECT_EQ(menu.Inventory()->equipedDict.size(), 1u);
    }
    EXPECT_NE(menu.folder.Read(c.file), c.text);

    // A second damage of the same file is kept under a name of its own.
    menu.Relaunch();
    menu.folder.Write(c.file, c.text);
    menu.Open();
    EXPECT_EQ(menu.folder.Read(std::string(c.file) + ".bad"), c.text);
    EXPECT_EQ(menu.folder.Read(std::string(c.file) + ".bad-2"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaveFiles,
    ::testing::Values(
        BadFile{"EmptyCoins", "/EconomyManager", "", "empty"},
        BadFile{"CutShortCoins", "/EconomyManager", "{\"totalCo", "EconomyManager"},
        BadFile{"NotJsonLevel", "/LevelManager", "level=3", "LevelManager"},
        BadFile{"ArrayLevel", "/LevelManager", "[1,1]", "JSON object"},
        BadFile{"LevelOutOfRange", "/LevelManager", "{\"level\":9,\"currentLevel\":1}",
                "outside 1 to 5"},
        BadFile{"NegativeCoins", "/EconomyManager", "{\"totalCoin\":-4}", "negative"},
        BadFile{"CoinsAsText", "/EconomyManager", "{\"totalCoin\":\"12\"}", "totalCoin"},
        BadFile{"EnergyDateNotANumber", "/EnergyManager",
                "{\"currEnergy\":3,\"lastFillDateBinaryString\":\"yesterday\"}", "not a date"},
        BadFile{"EnergyMissingDate", "/EnergyManager", "{\"currEnergy\":3}",
                "lastFillDateBinaryString"},
        BadFile{"InventoryWrongShape", "/InventoryManager",
                "{\"itemList\":{},\"equippedItemList\":[],\"materialNames\":[],"
                "\"materialCount\":[],\"lastID\":0}",
                "itemList"},
        BadFile{"InventoryItemIdZero", "/InventoryManager",
                "{\"itemList\":[{\"id\":0,\"itemBaseName\":\"Cap\",\"upgCount\":1,"
                "\"attackDamage\":0,\"attackSpeed\":0,\"armor\":2,\"hp\":10}],"
                "\"equippedItemList\":[],\"materialNames\":[],\"materialCount\":[],\"lastID\":1}",
                "1 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a previous copy the defaults take over; the bad file is still kept.
TEST(SaveFiles, BadFileWithoutAPreviousCopyFallsBackToTheDefaults) {
    ProgressMenu menu;
    menu.folder.Write("/EconomyManager", "{\"totalCoin\":");
    menu.Open();
    EXPECT_EQ(menu.Economy()->totalCoin, 0);
    EXPECT_EQ(menu.folder.Read("/EconomyManager.bad"), "{\"totalCoin\":");
    EXPECT_EQ(menu.folder.Read("/EconomyManager"), R"({"totalCoin":0})");
    EXPECT_EQ(menu.Warnings(), 1);
    EXPECT_TRUE(menu.E().GetLog().Contains("starting from the defaults"));
}

// Save files are bounded inputs too: one too large to read (a 200 GB sparse file here) or
// nested without end is kept aside whole, never loaded and never overwritten, and the previous
// copy comes back.
TEST(SaveFiles, HugeOrDeepSaveFilesAreKeptAsideAndThePreviousCopyRestored) {
    struct Case {
        const char* name;
        bool sparse;
        const char* reason;
    };
    const Case cases[] = {
        {"200 GB sparse", true, "larger than"},
        {"nested 100,000 deep", false, "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressMenu menu;
        menu.folder.Write("/EconomyManager.prev", R"({"totalCoin":75})");
        const std::string file = menu.folder.File("/EconomyManager");
        if (c.sparse) {
            menu.folder.Write("/EconomyManager", "");
            ASSERT_EQ(truncate(file.c_str(), 200LL << 30), 0);
        } else {
            menu.folder.Write("/EconomyManager", "{\"totalCoin\":" + std::string(100000, '[') +
                                                     std::string(100000, ']') + "}");
        }
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        menu.Open();
        EXPECT_EQ(menu.Economy()->totalCoin, 75);
        EXPECT_TRUE(menu.E().GetLog().Contains(c.reason));
        EXPECT_TRUE(menu.E().GetLog().Contains("kept as 'EconomyManager.bad'"));
        struct stat aside {};
        ASSERT_EQ(stat(menu.folder.File("/EconomyManager.bad").c_str(), &aside), 0);
        EXPECT_EQ(aside.st_size, before.st_size);
        EXPECT_EQ(menu.folder.Read("/EconomyManager"), R"({"totalCoin":75})");
        unlink(menu.folder.File("/EconomyManager.bad").c_str());
    }
}

// A write that cannot happen (here a folder holding a file squats on the save file's name,
// which stops even root): one warning, the game goes on with what it holds in memory, and
// what stands on disk stays as it was.
TEST(SaveFiles, FailedWriteKeepsTheOldFileAndTheGameGoesOn) {
    ProgressMenu menu;
    menu.Open();
    menu.Economy()->AddCoins(40);
    const std::string squatter = menu.folder.File("/EconomyManager");
    ASSERT_EQ(unlink(squatter.c_str()), 0);
    ASSERT_EQ(mkdir(squatter.c_str(), 0700), 0);
    menu.folder.Write("/EconomyManager/keep", "old");
    menu.E().GetLog().ClearCaptured();
    menu.Economy()->SpendCoins(15);
    EXPECT_EQ(menu.Economy()->totalCoin, 25);
    EXPECT_EQ(menu.Warnings(), 1);
    EXPECT_TRUE(menu.E().GetLog().Contains("EconomyManager"));
    EXPECT_EQ(menu.folder.Read("/EconomyManager/keep"), "old");
    unlink((squatter + "/keep").c_str());
    rmdir(squatter.c_str());
}

}  // namespace
