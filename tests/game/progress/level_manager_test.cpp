#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/progress/level_manager.h"
#include "tests/game/progress/progress_menu.h"

namespace {

using progress_test::ProgressMenu;

struct Outcome {
    const char* name;
    int reached;
    int selected;
    bool won;
    int reachedAfter;
};

class LevelProgress : public ::testing::TestWithParam<Outcome> {};

// Only a won run of the reached level opens the next one, and 5 is the last; the selection
// stays on the level just played. Every outcome is written.
TEST_P(LevelProgress, AfterARun) {
    const Outcome& c = GetParam();
    ProgressMenu menu;
    menu.folder.Write("/LevelManager", "{\"level\":" + std::to_string(c.reached) +
                                           ",\"currentLevel\":" + std::to_string(c.selected) + "}");
    menu.Open();
    menu.Level()->SetMaxLevel(c.won);
    EXPECT_EQ(menu.Level()->level, c.reachedAfter);
    EXPECT_EQ(menu.Level()->currentLevel, c.selected);
    EXPECT_EQ(menu.folder.Read("/LevelManager"),
              "{\"level\":" + std::to_string(c.reachedAfter) +
                  ",\"currentLevel\":" + std::to_string(c.selected) + "}");
}

INSTANTIATE_TEST_SUITE_P(Table, LevelProgress,
                         ::testing::Values(Outcome{"WonReached", 3, 3, true, 4},
                                           Outcome{"WonBelowReached", 3, 2, true, 3},
                                           Outcome{"WonAtFive", 5, 5, true, 5},
                                           Outcome{"Lost", 3, 3, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting the selected level names it in the transfer record, loads "Level4" and remembers
// the first play in the stored preferences.
TEST(LevelManager, StartLevelLoadsTheSelectedLevel) {
    ProgressMenu menu;
    menu.folder.Write("/LevelManager", R"({"level":5,"currentLevel":2})");
    menu.Open();
    menu.Level()->SetLevelNo(4);
    EXPECT_EQ(menu.folder.Read("/LevelManager"), R"({"level":5,"currentLevel":4})");
    menu.Level()->StartLevel();
    EXPECT_EQ(menu.transfer.currentLevel, 4);
    EXPECT_TRUE(menu.E().GetSystem<engine::StorageSystem>().Prefs().HasKey("PlayBtn"));
    menu.Frames(1);
    EXPECT_EQ(menu.lastLoadedLevel, "Level4");
    EXPECT_EQ(menu.E().GetSystem<engine::StorageSystem>().Prefs().GetString("PlayBtn"), "");
}

// A stored selection of 0 means "none yet" and becomes the reached level at the start.
TEST(LevelManager, NoSelectionBecomesTheReachedLevel) {
    ProgressMenu menu;
    menu.folder.Write("/LevelManager", R"({"level":3,"currentLevel":0})");
    menu.Open();
    EXPECT_EQ(menu.Level()->currentLevel, 3);
    EXPECT_EQ(menu.folder.Read("/LevelManager"), R"({"level":3,"currentLevel":3})");
    menu.Level()->SetLevelNo(9);
    EXPECT_EQ(menu.Level()->currentLevel, 3);
}

}  // namespace
