#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/save_manager.h"
#include "game/services/menu_arrival.h"
#include "game/services/scene_loader.h"
#include "tests/game/progress/progress_menu.h"

namespace {

using progress_test::ProgressMenu;

// Every getter of an unwired locator warns with its own text and gives none.
TEST(MenuManagerProvider, UnwiredGettersWarnAndGiveNone) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    auto* provider = e.CreateObject("P")->AddComponent<game::MenuManagerProvider>();
    struct Getter {
        std::function<bool()> none;
        const char* warning;
    };
    const Getter getters[] = {
        {[&] { return provider->GetLevelManager() == nullptr; },
         "Attach level manager to Menu Manager Provider!!!!"},
        {[&] { return provider->GetSceneLoader() == nullptr; },
         "Attach scene loader to Menu Manager Provider!!!!"},
        {[&] { return provider->GetViewManager() == nullptr; },
         "Attach view manager to Menu Manager Provider!!!!"},
        {[&] { return provider->GetSaveManager() == nullptr; },
         "Attach save manager to Menu Manager Provider!!!!"},
        {[&] { return provider->GetEnergyManager() == nullptr; },
         "Attach energy manager to Menu Manager Provider!!!!"},
        {[&] { return provider->GetEconomyManager() == nullptr; },
         "Attach economy manager to Menu Manager Provider!!!!"},
        {[&] { return provider->GetInventoryManager() == nullptr; },
         "Attach inventory manager to Menu Manager Provider!!!!"},
    };
    for (const Getter& g : getters) {
        e.GetLog().ClearCaptured();
        EXPECT_TRUE(g.none());
        EXPECT_EQ(e.GetLog().CountCaptured(g.warning), 1) << g.warning;
    }
}

// The locator registers itself for its engine, as the menu's arrival side too; a second one in
// the same scene removes itself and the first stays.
TEST(MenuManagerProvider, RegistersOnceAndASecondOneGoes) {
    ProgressMenu menu;
    menu.Open();
    game::MenuManagerProvider* first = menu.Provider();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menu.E().Instances().Get<game::MenuArrival>(), first);
    engine::GameObject* extra = menu.E().CreateObject("Second");
    extra->AddComponent<game::MenuManagerProvider>();
    menu.Frames(2);
    EXPECT_EQ(game::MenuManagerProvider::Instance(menu.E()), first);
    EXPECT_EQ(menu.E().Instances().Get<game::MenuArrival>(), first);
    // With the scene gone the slot reads empty and says so.
    menu.E().Scenes().LoadScene("Level1");
    menu.Frames(1);
    EXPECT_EQ(game::MenuManagerProvider::Instance(menu.E()), nullptr);
    EXPECT_TRUE(
        menu.E().GetLog().Contains("There is no Menu Manager Provider in the menu scene!!!!"));
}

// A run coming home without a coin manager wired: its warning, and the rest is still credited.
TEST(MenuManagerProvider, ArrivalSkipsAMissingManager) {
    ProgressMenu menu;
    menu.Open();
    menu.Provider()->economyManager = nullptr;
    game::DataTransfer transfer;
    transfer.levelCompleted = true;
    transfer.gameReward.gold = 50;
    transfer.gameReward.beltScroll = 3;
    menu.Provider()->TakeRun(transfer);
    EXPECT_TRUE(menu.E().GetLog().Contains("Attach economy manager to Menu Manager Provider!!!!"));
    EXPECT_EQ(menu.Level()->level, 2);
    EXPECT_EQ(menu.Inventory()->materialDict.CountOf("Belt_Rune_"), 3);
    EXPECT_EQ(menu.folder.Read("/EconomyManager"), R"({"totalCoin":0})");
}

}  // namespace
