#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/menu/main_menu_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/file_store.h"
#include "engine/storage/storage_system.h"
#include "game/progress/energy_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "onethumb_menu_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        e.GetSystem<engine::StorageSystem>().SetDataPath(dir);
        content::RegisterContent(e);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void OpenMenu() {
        e.Scenes().LoadScene(content::MainMenuScene::kName);
        e.Frame(kFrame);
        ASSERT_EQ(e.Scenes().ActiveSceneName(), content::MainMenuScene::kName);
    }
    // The button sits 120 canvas units below the middle of the 1080 x 1920 screen.
    void TapPlay() {
        const engine::Vec2 button(540.0f, 960.0f - 120.0f);
        e.QueuePointer({engine::PointerEvent::Kind::Down, 0, button});
        e.QueuePointer({engine::PointerEvent::Kind::Up, 0, button});
        e.Frame(kFrame);
        e.Frame(kFrame);
    }
    game::EnergyManager* Energy() {
        return game::MenuManagerProvider::Instance(e)->GetEnergyManager();
    }

    std::string dir;
    engine::Engine e;
};

// A first launch writes the four save files; play spends 5 of the 20 energy, names the
// furthest level reached in the transfer record (not what it held before), loads that level
// and remembers the first play in the stored preferences.
TEST_F(MainMenuScene, PlaySpendsEnergyAndStartsTheReachedLevel) {
    content::GameAssets::Of(e).Transfer().currentLevel = 4;
    OpenMenu();
    for (const char* file :
         {"/EconomyManager", "/EnergyManager", "/InventoryManager", "/LevelManager"}) {
        EXPECT_TRUE(engine::FileStore::Exists(dir + file)) << file;
    }
    EXPECT_EQ(Energy()->GetCurrentEnergy(), 20);
    EXPECT_FALSE(e.GetSystem<engine::StorageSystem>().Prefs().HasKey("PlayBtn"));

    TapPlay();
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(content::GameAssets::Of(e).Transfer().currentLevel, 1);
    EXPECT_TRUE(e.GetSystem<engine::StorageSystem>().Prefs().HasKey("PlayBtn"));
    EXPECT_NE(engine::FileStore::ReadText(dir + "/EnergyManager")->find("\"currEnergy\":15"),
              std::string::npos);
    for (const engine::LogEntry& line : e.GetLog().Captured()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// With less energy than a play costs the button does nothing.
TEST_F(MainMenuScene, TooLittleEnergyStartsNothing) {
    OpenMenu();
    Energy()->SpendEnergy(17);
    ASSERT_EQ(Energy()->GetCurrentEnergy(), 3);
    TapPlay();
    EXPECT_EQ(e.Scenes().ActiveSceneName(), content::MainMenuScene::kName);
    EXPECT_EQ(Energy()->GetCurrentEnergy(), 3);
    EXPECT_TRUE(e.GetLog().Contains("Not enough energy to play"));
}

}  // namespace
