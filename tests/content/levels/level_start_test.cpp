#include <gtest/gtest.h>

#include <string>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/levels/level_start.h"
#include "engine/core/engine.h"
#include "game/run/game_manager.h"
#include "game/services/manager_provider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct StartCase {
    const char* name;
    const char* scene;
    bool namedFirst;  // started by name, as from the command line
    int transferBefore;
    int played;
};

class LevelStartTest : public ::testing::TestWithParam<StartCase> {};

// A level plays the number in the transfer record, which the menu wrote; only a start by name
// puts the scene's own number there first (with one information line).
TEST_P(LevelStartTest, TheLevelPlaysTheTransferRecordsNumber) {
    const StartCase& c = GetParam();
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    content::RegisterContent(e);
    content::GameAssets::Of(e).Transfer().currentLevel = c.transferBefore;
    if (c.namedFirst) {
        content::LevelStart::NameLevel(e, c.scene);
    }
    e.Scenes().LoadScene(c.scene);
    e.Frame(kFrame);
    e.Frame(kFrame);
    ASSERT_NE(game::ManagerProvider::Find(e), nullptr);
    EXPECT_EQ(game::ManagerProvider::Find(e)->GetGM()->currentLevelNo, c.played);
    EXPECT_EQ(content::GameAssets::Of(e).Transfer().currentLevel, c.played);
    EXPECT_EQ(e.GetLog().Contains("the transfer record's level"),
              c.namedFirst && c.transferBefore != c.played);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelStartTest,
                         ::testing::Values(StartCase{"FromTheMenu", "Level1", false, 4, 4},
                                           StartCase{"ByName", "Level3", true, 1, 3},
                                           StartCase{"ByNameAlreadyRight", "Level2", true, 2, 2},
                                           StartCase{"TutorialByName", "Tutorial", true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
