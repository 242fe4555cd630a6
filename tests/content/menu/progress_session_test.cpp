#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/menu/main_menu_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/file_store.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/ui_system.h"
#include "game/hero/char_base.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"
#include "tests/content/menu/shipped_menu.h"

namespace {

// The whole loop of progress with the shipped content, from an empty data folder: the menu,
// Level1 started from it, a won run, the way home, the files, and a relaunch.
class ProgressSession : public menutest::ShippedMenu {
protected:
    // The reached level's marker on the map, then play in its detail.
    void TapPlay() {
        engine::UISystem& ui = e->GetSystem<engine::UISystem>();
        const int reached = Menu()->GetLevelManager()->level;
        ASSERT_TRUE(ui.ClickByName("LevelButton" + std::to_string(reached)));
        Frames(1);
        ASSERT_TRUE(ui.ClickByName("PlayButton"));
        Frames(3);
    }
    std::string File(const char* name) {
        return engine::FileStore::ReadText(dir + name).value_or("<missing>");
    }
};

TEST_F(ProgressSession, MenuLevelWinHomeAndRelaunch) {
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "MainMenu");
    TapPlay();
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "Level1");

    // The run ends in success with what it earned (what the kills would have summed).
    game::ManagerProvider* run = game::ManagerProvider::Find(*e);
    ASSERT_NE(run, nullptr);
    game::Reward earned;
    earned.gold = 137;
    earned.weaponScroll = 2;
    earned.ringScroll = 1;
    run->GetWM()->UpdateEarnedReward(earned);
    run->GetWM()->LevelCompleted();
    Frames(2);
    run->GetUIM()->ReturnToMainMenuOrder();
    Frames(3);
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "MainMenu");

    EXPECT_EQ(File("/EconomyManager"), R"({"totalCoin":137})");
    // The map opens on the level reached.
    EXPECT_EQ(File("/LevelManager"), R"({"level":2,"currentLevel":2})");
    EXPECT_NE(File("/InventoryManager")
                  .find(R"("materialNames":["Weapon_Rune_","Belt_Rune_","Helmet_Rune_",)"
                        R"("Ring_Rune_"],"materialCount":[2,0,0,1])"),
              std::string::npos);
    EXPECT_NE(File("/EnergyManager").find(R"("currEnergy":15)"), std::string::npos);

    // A new launch on the same folder shows it all; the equipped set feeds the next run.
    Launch();
    EXPECT_EQ(Menu()->GetEconomyManager()->totalCoin, 137);
    EXPECT_EQ(Menu()->GetLevelManager()->level, 2);
    EXPECT_EQ(Menu()->GetInventoryManager()->materialDict.CountOf("Weapon_Rune_"), 2);
    EXPECT_EQ(Menu()->GetEnergyManager()->currEnergy, 15);
    // Upgrade the torch (100 coins), so the run's stats differ from the authored ones.
    Menu()->GetInventoryManager()->UpgradeWeapon(1);
    EXPECT_EQ(Menu()->GetEconomyManager()->totalCoin, 37);
    const game::Stats equipped = Menu()->GetInventoryManager()->SetStats();
    Launch();
    TapPlay();
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "Level2");
    game::CharBase* hero = game::ManagerProvider::Find(*e)->GetCharacter();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->charStats.damage, equipped.attackDamage);
    EXPECT_FLOAT_EQ(hero->charStats.maxHealth, equipped.charachterHP);
    EXPECT_EQ(content::GameAssets::Of(*e).Transfer().currentLevel, 2);
    for (const engine::LogEntry& line : e->GetLog().Captured()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
