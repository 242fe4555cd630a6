/*
 * Plays whole runs from level to menu and checks what is paid out. A test loads a scene by name,
 * whose builder refills the level or menu pointers, then wins or loses and returns to the menu.
 * The result travels through the shared transfer record, and the menu's managers credit it and
 * save it in a temporary folder, so coins and the reached level carry over between scenes of one
 * test. Further tests cover start-up order, pausing and repeated game over.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/joystick_handler.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/progress/level_manager.h"
#include "game/run/frame_rate_fixer.h"
#include "game/run/game_manager.h"
#include "game/run/level_base.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"
#include "tests/game/progress/temp_data_folder.h"
#include "tests/game/run/run_fixture.h"

using namespace runtest;

namespace {

// Adds up the counts, not the number of different items: two torches and one ring give 3. A reward
// without an item map counts as 0.
int Items(const game::Reward& r) {
    int n = 0;
    if (r.itemRewards != nullptr) {
        for (const auto& [item, count] : *r.itemRewards) {
            n += count;
        }
    }
    return n;
}

// A two-room level ("Level1") and a tutorial ("Tutorial") of the same shape, and the menu.
// Room 1 holds two enemies worth 10 gold each; the boss room one worth 50 and a final gate.
class RunLifecycle : public ::testing::Test {
protected:
    // The data path is set before any scene loads, so the menu's managers read and write only in
    // this test's own folder. The scene builders copy their recipe, which is a local here, but
    // reach the level, menu and transfer through this.
    void SetUp() override {
        e->GetSystem<engine::StorageSystem>().SetDataPath(folder.Path());
        transfer.characterStats = game::Stats{12.0f, 80.0f, 3.0f, 1.0f};
        torch.itemGroup = "Weapon";
        repo.items = {&torch};
        RegisterRoomTemplate(*e, "Fight",
                             RoomRecipe{.enemies = 2, .goldPerEnemy = 10, .expPerEnemy = 3});
        RegisterRoomTemplate(*e, "Boss",
                             RoomRecipe{.gate = GateKind::Final, .enemies = 1, .goldPerEnemy = 50});
        // One tier 1 room makes "Fight" room 1, and the boss room follows as room 2.
        LevelRecipe recipe{
            .tier1 = {"Fight"}, .boss = {"Boss"}, .tier1Number = 1, .itemRepo = &repo};
        e->Scenes().Register("Level1", [this, recipe](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, recipe);
        });
        LevelRecipe tutorial = recipe;
        tutorial.tutorial = true;
        e->Scenes().Register("Tutorial", [this, tutorial](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, tutorial);
        });
        e->Scenes().Register("MainMenu", [this](engine::Engine& en, engine::Scene&) {
            menu = BuildMenuScene(en, transfer, &repo);
        });
    }

    void Load(const char* scene) {
        e->Scenes().LoadScene(scene);
        RunFrames(*e, 2);
    }

    // Clears both rooms and walks into the final gate.
    void WinRun() {
        // Two enemies at 10 and one at 50 bring the run to 70 gold.
        level.ClearRoom(1);
        level.PassGate(*e, 1);
        level.ClearRoom(2);
        level.PassGate(*e, 2);
    }

    // The hero dies after room 1, so the run ends with 2 x 10 = 20 gold. The world is told
    // directly, with no fight needed.
    void LoseRun() {
        level.ClearRoom(1);
        level.world->CharacterKilled();
    }

    // Afterwards the pointers in level belong to a scene that has been replaced. Anything a test
    // still needs from it must be copied beforehand.
    void ReturnToMenu() {
        level.ui->ReturnToMainMenuOrder();
        RunFrames(*e, 1);
    }

    progress_test::TempDataFolder folder;
    game::DataTransfer transfer;  // the application's record; outlives the engine
    game::ItemBase torch{"Torch"};
    game::ItemRepo repo;
    // Members are destroyed in reverse order, so the engine goes before the folder, transfer,
    // torch and repo declared above it, while the addresses its scenes hold are still good. Moving
    // it up would break that.
    std::unique_ptr<engine::Engine> e = MakeEngine();
    LevelScene level;
    MenuScene menu;
};

TEST_F(RunLifecycle, StartUpOrderComesFromExecutionOrdersNotBuildOrder) {
    transfer.currentLevel = 3;
    e->Scenes().LoadScene("Level1");
    e->Frame(kFrame);
    // The fixer joins a scene that has already run a frame, and the next frame gives it its start
    // step.
    e->CreateObject("Fixer")->AddComponent<game::FrameRateFixer>();
    e->Frame(kFrame);

    // The number 3 comes from the transfer record and has to reach both managers.
    EXPECT_EQ(level.gameManager->currentLevelNo, 3);
    EXPECT_EQ(level.world->currentLevelNo, 3);
    // The hero was set up before the level laid out its rooms and activated room 1...
    EXPECT_EQ(level.hero->charStats.damage, 12.0f);
    EXPECT_EQ(level.hero->charStats.currentHealth, 80.0f);
    EXPECT_EQ(level.hero->charStats.maxHealth, 80.0f);
    EXPECT_EQ(level.hero->charStats.armor, 3.0f);
    ASSERT_NE(level.Room(1), nullptr);
    // The hero and its battle component must share the room's list itself, not hold a copy, or
    // they would miss later changes to it.
    EXPECT_EQ(level.hero->enemyList, level.Room(1)->enemyList);
    EXPECT_EQ(level.battle->enemyList, level.Room(1)->enemyList);
    // ...and before the skill manager took its base values.
    EXPECT_EQ(level.skills->GetBaseAttackDamage(), 12.0f);
    EXPECT_EQ(level.skills->GetBaseMaxHealth(), 80.0f);
    EXPECT_FALSE(e->GetLog().Contains("Attach"));
    EXPECT_FALSE(e->GetLog().Contains("Manager Provider"));
    // The fixer's start step comes after the world manager's creation step.
    EXPECT_EQ(e->GetTime().targetFrameRate, 70);
    EXPECT_EQ(e->GetTime().vSyncCount, 0);
}

TEST_F(RunLifecycle, WonRunIsCreditedOnceAndAdvancesTheReachedLevel) {
    transfer.currentLevel = 1;
    Load("Level1");
    WinRun();
    ASSERT_EQ(level.successPanel->shown, 1);
    EXPECT_EQ(level.failPanel->shown, 0);
    // Copied now because the panel goes away with the level scene, and the menu's totals are
    // compared with it below.
    const game::Reward earned = level.successPanel->lastReward;
    EXPECT_EQ(earned.gold, 70);
    EXPECT_TRUE(level.gameManager->IsLevelCompleted());
    EXPECT_FALSE(level.joystick->GetGameObject().ActiveSelf());

    ReturnToMenu();
    EXPECT_EQ(e->Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(transfer.gameReward.gold, 70);
    EXPECT_TRUE(transfer.levelCompleted);
    EXPECT_EQ(menu.economy->totalCoin, 70);
    // The run was played at level 1, the highest reached so far, so winning it moves the reached
    // level to 2.
    EXPECT_EQ(menu.levelManager->level, 2);
    // The recipe fixes no scroll counts, so the menu is checked against what the success panel
    // showed.
    EXPECT_EQ(menu.inventory->materialDict.CountOf("Weapon_Rune_"), earned.weaponScroll);
    EXPECT_EQ(menu.inventory->materialDict.CountOf("Belt_Rune_"), earned.beltScroll);
    EXPECT_EQ(menu.inventory->materialDict.CountOf("Helmet_Rune_"), earned.helmetScroll);
    EXPECT_EQ(menu.inventory->materialDict.CountOf("Ring_Rune_"), earned.ringScroll);
    EXPECT_EQ(static_cast<int>(menu.inventory->itemDict.size()), Items(earned));
    // No listener may stay behind after the hand-over, or a later scene load could credit the same
    // run again.
    EXPECT_EQ(e->Scenes().SceneLoaded().Count(), 0);
}

// The gold is paid as in a won run, but the cleared completion flag keeps the reached level at 1.
TEST_F(RunLifecycle, FailedRunPaysItsGoldButKeepsTheReachedLevel) {
    transfer.currentLevel = 1;
    Load("Level1");
    LoseRun();
    ASSERT_EQ(level.failPanel->shown, 1);
    EXPECT_EQ(level.successPanel->shown, 0);
    EXPECT_EQ(level.failPanel->lastReward.gold, 20);
    ReturnToMenu();
    EXPECT_EQ(transfer.gameReward.gold, 20);
    EXPECT_FALSE(transfer.levelCompleted);
    EXPECT_EQ(menu.economy->totalCoin, 20);
    EXPECT_EQ(menu.levelManager->level, 1);
}

TEST_F(RunLifecycle, LeavingTheTutorialCreditsNothing) {
    Load("Tutorial");
    level.ClearRoom(1);
    // The level is completed directly, without the boss room, so the panel shows the 20 gold of
    // room 1. That this gold is shown but never reaches the menu is the point of the test.
    level.level->LevelCompleted();
    ASSERT_EQ(level.successPanel->shown, 1);
    ASSERT_EQ(level.successPanel->lastReward.gold, 20);
    ReturnToMenu();
    EXPECT_EQ(e->Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(menu.economy->totalCoin, 0);
    EXPECT_EQ(menu.levelManager->level, 1);
    // Only what a first launch starts with: four empty rune counts and the equipped torch.
    EXPECT_EQ(menu.inventory->materialDict.Size(), 4u);
    for (const auto& [name, count] : menu.inventory->materialDict.Entries()) {
        EXPECT_EQ(count, 0) << name;
    }
    EXPECT_TRUE(menu.inventory->itemDict.empty());
    EXPECT_EQ(menu.inventory->equipedDict.size(), 1u);
    EXPECT_EQ(e->Scenes().SceneLoaded().Count(), 0);
}

TEST_F(RunLifecycle, TwoRunsInARowAreEachCreditedExactlyOnce) {
    transfer.currentLevel = 1;
    Load("Level1");
    WinRun();
    ReturnToMenu();
    ASSERT_EQ(menu.economy->totalCoin, 70);
    ASSERT_EQ(menu.levelManager->level, 2);

    // Starting the next run from the menu hands nothing over on the level's arrival.
    e->GetLog().ClearCaptured();
    Load("Level1");
    ASSERT_NE(game::ManagerProvider::Find(*e), nullptr);
    // The builder has refilled level, so this also shows that the lookup finds the new scene's
    // provider and not the first one's.
    EXPECT_EQ(game::ManagerProvider::Find(*e), level.provider);
    EXPECT_FALSE(e->GetLog().Contains("Menu Manager Provider"));

    LoseRun();
    ReturnToMenu();
    // A fresh menu scene over the same files: 70 + 20, a second credit of either run would
    // show as more, and the lost run leaves the reached level where the won one put it.
    EXPECT_EQ(menu.economy->totalCoin, 90);
    EXPECT_EQ(menu.levelManager->level, 2);
    EXPECT_EQ(e->Scenes().SceneLoaded().Count(), 0);
}

// Pausing is a state and not a count: after two pauses a single resume brings the time scale
// straight back to 1.
TEST_F(RunLifecycle, PausingTwiceNeedsOnlyOneResume) {
    Load("Level1");
    game::GameManager& gm = *level.gameManager;
    gm.PauseGame();
    gm.PauseGame();
    RunFrames(*e, 3);
    EXPECT_EQ(e->GetTime().timeScale, 0.0f);
    EXPECT_FALSE(level.joystick->GetGameObject().ActiveSelf());
    // Paused, the room's wait for the hero's first step stands still.
    level.control->isWalking = true;
    RunFrames(*e, 10);
    EXPECT_EQ(level.battle->isTouchedJoystick, false);

    gm.ResumeGame();
    EXPECT_EQ(e->GetTime().timeScale, 1.0f);
    EXPECT_TRUE(level.joystick->GetGameObject().ActiveSelf());
    RunFrames(*e, 1);
    EXPECT_TRUE(level.battle->isTouchedJoystick);
}

TEST_F(RunLifecycle, GameOverLeavesTimeRunningAndASecondOneOverwrites) {
    Load("Level1");
    // The gold is written straight into the world's record, so the two endings carry different
    // amounts, 5 and 9.
    level.world->earnedReward.gold = 5;
    level.world->CharacterKilled();
    level.world->earnedReward.gold = 9;
    level.world->LevelCompleted();
    EXPECT_EQ(e->GetTime().timeScale, 1.0f);
    EXPECT_EQ(level.failPanel->shown, 1);
    EXPECT_EQ(level.successPanel->shown, 1);
    EXPECT_TRUE(level.gameManager->IsLevelCompleted());
    // The second ending replaces the first: the result is 9, not 5 and not the sum of 14.
    EXPECT_EQ(level.gameManager->GetRewardGained().gold, 9);
    // Both panels got the world's own record, item map included.
    EXPECT_EQ(level.successPanel->lastReward.itemRewards, level.world->earnedReward.itemRewards);
}

}  // namespace
