#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/menu/launch_scene.h"
#include "content/menu/main_menu_scene.h"
#include "content/menu/menu_options.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/storage/file_store.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/menu_ui/level_detail_menu_view.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_repo.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/run/game_manager.h"
#include "game/services/manager_provider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped menu over a temp data folder and a hand-set clock.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "onethumb_menu_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        e.SetClock(std::make_unique<engine::ManualClock>(1'704'067'200'000));
        e.GetSystem<engine::StorageSystem>().SetDataPath(dir);
        content::RegisterContent(e);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void Write(const char* file, const std::string& text) {
        std::ofstream(dir + file, std::ios::binary) << text;
    }
    void Open(const char* scene = content::MainMenuScene::kName) {
        e.Scenes().LoadScene(scene);
        Frames(2);
        ASSERT_EQ(e.Scenes().ActiveSceneName(), scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            e.Frame(kFrame);
        }
    }
    bool Tap(const std::string& name) {
        const bool hit = e.GetSystem<engine::UISystem>().ClickByName(name);
        Frames(1);
        return hit;
    }
    game::MenuManagerProvider* Menu() { return game::MenuManagerProvider::Instance(e); }
    game::ViewManager* Views() { return Menu()->GetViewManager(); }
    game::MainMenuView* Map() { return Views()->GetView<game::MainMenuView>(); }
    game::LevelDetailMenuView* Detail() { return Views()->GetView<game::LevelDetailMenuView>(); }
    std::string Text(const char* name) {
        engine::GameObject* go = e.GetSystem<engine::UISystem>().FindElement(name);
        engine::Label* label = go != nullptr ? go->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
    std::string File(const char* name) {
        return engine::FileStore::ReadText(dir + name).value_or("<missing>");
    }
    int Warnings() {
        int n = 0;
        for (const engine::LogEntry& line : e.GetLog().Captured()) {
            n += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        return n;
    }

    std::string dir;
    engine::Engine e;
};

struct CountCase {
    int seconds;
    bool shown;
    const char* text;
};

class Countdown : public MainMenu, public ::testing::WithParamInterface<CountCase> {};

// The countdown hides at 0, pads each part to two digits and lets the minutes grow.
TEST_P(Countdown, ShowsMinutesAndSeconds) {
    Open();
    Map()->SetCountText(GetParam().seconds);
    engine::GameObject* count = e.GetSystem<engine::UISystem>().FindElement("CountText");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->ActiveSelf(), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(count->GetComponent<engine::Label>()->text, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, Countdown,
                         ::testing::Values(CountCase{0, false, ""}, CountCase{59, true, "00:59"},
                                           CountCase{60, true, "01:00"},
                                           CountCase{600, true, "10:00"},
                                           CountCase{307, true, "05:07"},
                                           CountCase{125 * 60, true, "125:00"}));

// The managers show through the map: energy against the fixed 20, coins as they are.
TEST_F(MainMenu, CountersShowEnergyAndCoins) {
    Write("/EconomyManager", R"({"totalCoin":1234})");
    Open();
    EXPECT_EQ(Text("EnergyText"), "20/20");
    EXPECT_EQ(Text("GoldText"), "1234");
    Menu()->GetEnergyManager()->SpendEnergy(5);
    EXPECT_EQ(Text("EnergyText"), "15/20");
    EXPECT_EQ(Warnings(), 0);
}

// Reached level 3 of 5: markers 1 and 2 show as played, 3 as reached with the highlight on
// it, 4 and 5 locked and deaf; each open marker opens the detail and selects its level.
TEST_F(MainMenu, LevelButtonsUpToTheReachedLevel) {
    Write("/LevelManager", R"({"level":3,"currentLevel":1})");
    Open();
    const char* pictures[] = {"level_done", "level_done", "level_current", "level_locked",
                              "level_locked"};
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "LevelButton" + std::to_string(n);
        engine::GameObject* marker = e.GetSystem<engine::UISystem>().FindElement(name);
        ASSERT_NE(marker, nullptr) << name;
        EXPECT_EQ(marker->GetComponent<engine::Image>()->sprite, pictures[n - 1]) << name;
    }
    // The map opens on the reached level.
    EXPECT_EQ(Menu()->GetLevelManager()->currentLevel, 3);
    EXPECT_EQ(Text("MaxLevelText"), "3");
    engine::GameObject* highlight = e.GetSystem<engine::UISystem>().FindElement("LevelHighlight");
    engine::GameObject* third = e.GetSystem<engine::UISystem>().FindElement("LevelButton3");
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->ActiveSelf());
    EXPECT_FLOAT_EQ(highlight->GetTransform().LocalPosition().x,
                    third->GetTransform().LocalPosition().x);

    for (int n : {4, 5}) {
        Tap("LevelButton" + std::to_string(n));
        EXPECT_EQ(Views()->CurrentView(), Map()) << n;
    }
    for (int n : {2, 1, 3}) {
        Tap("LevelButton" + std::to_string(n));
        EXPECT_EQ(Views()->CurrentView(), Detail()) << n;
        EXPECT_EQ(Menu()->GetLevelManager()->currentLevel, n);
        EXPECT_EQ(File("/LevelManager"), R"({"level":3,"currentLevel":)" + std::to_string(n) + "}");
        EXPECT_EQ(Text("LevelTitle"), "Level " + std::to_string(n));
        Tap("BackButton");
        EXPECT_EQ(Views()->CurrentView(), Map());
    }
}

// The equipped row: four items fill columns 1 to 4 of the first row; a fifth cell opens the
// next row. Opening the detail twice leaves one holder.
TEST_F(MainMenu, EquippedRowAndOneHolder) {
    Open();
    game::InventoryManager* inventory = Menu()->GetInventoryManager();
    game::ItemRepo& repo = content::GameAssets::Of(e).Items();
    for (const char* name : {"Helmet", "Ring", "Belt"}) {
        inventory->AddItem(repo.GetItem(name, e.GetLog()));
        inventory->EquipItem(inventory->lastID);
    }
    ASSERT_EQ(inventory->equipedDict.size(), 4u);
    Tap("LevelButton1");
    Frames(1);
    Tap("BackButton");
    Tap("LevelButton1");
    Frames(1);
    engine::GameObject* place = Detail()->itemPlace.Get();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetTransform().ChildCount(), 1);
    engine::Transform* holder = place->GetTransform().GetChild(0);
    EXPECT_EQ(holder->GetGameObject().Name(), "Parent Item");
    ASSERT_EQ(holder->ChildCount(), 4);
    const float xs[] = {-325.0f, -110.0f, 105.0f, 320.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(holder->GetChild(i)->LocalPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(holder->GetChild(i)->LocalPosition().y, 0.0f) << i;
    }
    EXPECT_EQ(game::LevelDetailMenuView::CellPosition(4), engine::Vec3(-325.0f, -110.0f, 0.0f));
    EXPECT_EQ(game::LevelDetailMenuView::CellPosition(8), engine::Vec3(-325.0f, -220.0f, 0.0f));
    // The hero's stats as the transfer record holds them.
    const game::Stats& stats = content::GameAssets::Of(e).Transfer().characterStats;
    EXPECT_EQ(Text("Value"), game::LevelDetailMenuView::StatText(stats.charachterHP));
    EXPECT_EQ(Warnings(), 0);
}

// Play is decided when pressed: with 3 energy it shows why and starts nothing; after the
// energy has come back in the same visit, the same button plays.
TEST_F(MainMenu, PlayDecidedAtPressTimeWithAWarning) {
    Open();
    game::EnergyManager* energy = Menu()->GetEnergyManager();
    energy->SpendEnergy(17);
    ASSERT_EQ(energy->GetCurrentEnergy(), 3);
    Tap("LevelButton1");
    Tap("PlayButton");
    Frames(1);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(energy->GetCurrentEnergy(), 3);
    EXPECT_TRUE(Map()->EnergyWarningShown());
    const std::string warning = Text("EnergyWarningText");
    EXPECT_NE(warning.find("Not enough energy"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Not enough energy: 3 of 5"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Next energy in 0"), std::string::npos) << warning;
    // The warning goes after a while.
    Frames(static_cast<int>(game::LevelDetailMenuView::kWarningSeconds * 60) + 5);
    EXPECT_FALSE(Map()->EnergyWarningShown());

    energy->currEnergy = 6;
    Tap("PlayButton");
    Frames(1);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(File("/EnergyManager").find(R"("currEnergy":1,)"), 1u);
}

// A second press within the lock requests nothing more: the first press's level is the one
// that loads, and energy is spent once.
TEST_F(MainMenu, SecondPressWithinTheLockRequestsOnce) {
    Write("/LevelManager", R"({"level":2,"currentLevel":1})");
    Open();
    Tap("LevelButton1");
    // Both presses land before the level replaces the menu; between them the selection moves,
    // so a second request would show as another level.
    engine::UISystem& ui = e.GetSystem<engine::UISystem>();
    engine::GameObject* play = ui.FindElement("PlayButton");
    ASSERT_NE(play, nullptr);
    ui.Click(*play);
    EXPECT_TRUE(Detail()->isPlayButtonClicked);
    Menu()->GetLevelManager()->currentLevel = 2;
    ui.Click(*play);
    Frames(2);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(content::GameAssets::Of(e).Transfer().currentLevel, 1);
    EXPECT_NE(File("/EnergyManager").find(R"("currEnergy":15,)"), std::string::npos);
}

// In the tutorial menu a play remembers the tutorial as completed.
TEST_F(MainMenu, TutorialMenuPlayStoresTheFlag) {
    Open(content::MainMenuScene::kTutorialName);
    EXPECT_NE(e.GetSystem<engine::UISystem>().FindElement("TutorialHint"), nullptr);
    Tap("LevelButton1");
    Tap("PlayButton");
    Frames(1);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(e.GetSystem<engine::StorageSystem>().Prefs().GetFloat("TutorialCompleted"), 1.0f);
}

// The test button is a developer control: absent unless asked for; then it grants the four
// items (ids from the last one on) and 300 coins.
TEST_F(MainMenu, TestButtonOnlyForDevelopers) {
    Open();
    EXPECT_EQ(e.GetSystem<engine::UISystem>().FindElement("DummyButton"), nullptr);
    e.GetSystem<content::MenuOptions>().developerControls = true;
    Open();
    ASSERT_TRUE(Tap("DummyButton"));
    game::InventoryManager* inventory = Menu()->GetInventoryManager();
    EXPECT_EQ(inventory->lastID, 5);
    const char* names[] = {"Ring", "Belt", "Torch", "Helmet"};
    for (int id = 2; id <= 5; ++id) {
        ASSERT_EQ(inventory->itemDict.count(id), 1u) << id;
        EXPECT_EQ(inventory->itemDict.at(id).itemBaseName, names[id - 2]);
    }
    EXPECT_EQ(Menu()->GetEconomyManager()->totalCoin, 300);
    EXPECT_EQ(Text("GoldText"), "300");
}

// Menu, level 2's detail, play: 15 energy on file, Level2 named in the transfer record; the
// run fails and the menu credits its reward without moving the reached level.
TEST_F(MainMenu, EndToEndFailedRunOfLevelTwo) {
    Write("/LevelManager", R"({"level":2,"currentLevel":1})");
    Open();
    Tap("LevelButton2");
    Tap("PlayButton");
    EXPECT_NE(File("/EnergyManager").find(R"("currEnergy":15,)"), std::string::npos);
    Frames(1);
    ASSERT_EQ(e.Scenes().ActiveSceneName(), "Level2");
    EXPECT_EQ(content::GameAssets::Of(e).Transfer().currentLevel, 2);

    game::ManagerProvider* run = game::ManagerProvider::Find(e);
    ASSERT_NE(run, nullptr);
    game::Reward earned;
    earned.gold = 120;
    earned.beltScroll = 1;
    run->GetGM()->GameOverFail(earned);
    Frames(2);
    run->GetGM()->ReturnToMainMenu();
    Frames(3);
    ASSERT_EQ(e.Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(File("/EconomyManager"), R"({"totalCoin":120})");
    EXPECT_EQ(Menu()->GetInventoryManager()->materialDict.CountOf("Belt_Rune_"), 1);
    EXPECT_EQ(Menu()->GetLevelManager()->level, 2);
    EXPECT_EQ(File("/LevelManager"), R"({"level":2,"currentLevel":2})");
    EXPECT_EQ(Text("GoldText"), "120");
    EXPECT_EQ(Warnings(), 0);
}

// The first launch opens the tutorial level, whose way home is the tutorial menu; once the
// tutorial menu's play has been pressed, the game opens on the menu and the tutorial's way
// home leads there too.
TEST_F(MainMenu, FirstLaunchGoesThroughTheTutorial) {
    engine::Preferences& prefs = e.GetSystem<engine::StorageSystem>().Prefs();
    EXPECT_EQ(content::LaunchScene::Pick(e), "Tutorial");
    e.Scenes().LoadScene("Tutorial");
    Frames(2);
    game::ManagerProvider* run = game::ManagerProvider::Find(e);
    ASSERT_NE(run, nullptr);
    run->GetGM()->ReturnToMainMenu();
    Frames(2);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "MainMenuTutorial");

    prefs.SetString("InGameTutoPassed", "");
    EXPECT_EQ(content::LaunchScene::Pick(e), "MainMenuTutorial");
    prefs.SetFloat("TutorialCompleted", 1.0f);
    EXPECT_EQ(content::LaunchScene::Pick(e), "MainMenu");
    e.Scenes().LoadScene("Tutorial");
    Frames(2);
    game::ManagerProvider::Find(e)->GetGM()->ReturnToMainMenu();
    Frames(2);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "MainMenu");
}

}  // namespace
