#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/services/item_reward_map.h"
#include "tests/game/progress/progress_menu.h"

namespace {

using progress_test::ProgressMenu;

class Inventory : public ::testing::Test {
protected:
    void SetUp() override { menu.Open(); }
    game::InventoryManager& Inv() { return *menu.Inventory(); }
    ProgressMenu menu;
};

// First launch: one equipped torch (id 1, level 1), nothing else, four empty runes, and the
// next run's stats are the base totals plus the torch.
TEST_F(Inventory, FirstLaunchEquipsTheTorch) {
    EXPECT_TRUE(Inv().itemDict.empty());
    ASSERT_EQ(Inv().equipedDict.size(), 1u);
    const game::ItemInstance& torch = Inv().equipedDict.at(1);
    EXPECT_EQ(torch.itemBase, &menu.torch);
    EXPECT_EQ(torch.upgCount, 1);
    EXPECT_EQ(Inv().lastID, 1);
    ASSERT_EQ(Inv().materialDict.Size(), 4u);
    const char* runes[] = {"Weapon_Rune_", "Belt_Rune_", "Helmet_Rune_", "Ring_Rune_"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Inv().materialDict.Entries()[i], (game::MaterialMap::Entry{runes[i], 0}));
    }
    const game::Stats& s = menu.transfer.characterStats;
    EXPECT_FLOAT_EQ(s.attackDamage, 15.0f);
    EXPECT_FLOAT_EQ(s.charachterHP, 60.0f);
    EXPECT_FLOAT_EQ(s.characterDefense, 0.0f);
    EXPECT_FLOAT_EQ(s.attackSpeed, 2.2f);
}

// Equipping a helmet over another sends the old one back; other groups stay equipped.
TEST_F(Inventory, EquipSwapsWithinAGroupOnly) {
    Inv().AddItem(&menu.cap);   // 2
    Inv().AddItem(&menu.helm);  // 3
    Inv().EquipItem(2);
    Inv().EquipItem(3);
    EXPECT_TRUE(Inv().equipedDict.contains(1));
    EXPECT_TRUE(Inv().equipedDict.contains(3));
    EXPECT_FALSE(Inv().equipedDict.contains(2));
    EXPECT_TRUE(Inv().itemDict.contains(2));
    EXPECT_FALSE(Inv().itemDict.contains(3));
    EXPECT_FLOAT_EQ(menu.transfer.characterStats.characterDefense, 4.0f);
    // Equipping an id that is already equipped changes nothing.
    Inv().EquipItem(3);
    EXPECT_EQ(Inv().equipedDict.size(), 2u);
}

// Costs 100, 400, 900 from levels 1, 2, 3; the torch stops at its highest level 4; too few
// coins upgrade nothing and spend nothing. Stats follow the level.
TEST_F(Inventory, UpgradesCostTheSquareOfTheLevelInHundreds) {
    game::EconomyManager& coins = *menu.Economy();
    coins.AddCoins(100 + 400 + 900 + 50);
    Inv().UpgradeWeapon(1);
    EXPECT_EQ(coins.totalCoin, 1350);
    Inv().UpgradeWeapon(1);
    EXPECT_EQ(coins.totalCoin, 950);
    Inv().UpgradeWeapon(1);
    EXPECT_EQ(coins.totalCoin, 50);
    const game::ItemInstance& torch = Inv().equipedDict.at(1);
    EXPECT_EQ(torch.upgCount, 4);
    EXPECT_FLOAT_EQ(torch.attackDamage, 20.0f);
    EXPECT_FLOAT_EQ(torch.hp, 40.0f);
    EXPECT_FLOAT_EQ(torch.attackSpeed, 0.3f);
    EXPECT_FLOAT_EQ(menu.transfer.characterStats.attackDamage, 30.0f);
    coins.AddCoins(5000);
    Inv().UpgradeWeapon(1);  // at the cap
    EXPECT_EQ(torch.upgCount, 4);
    EXPECT_EQ(coins.totalCoin, 5050);

    Inv().AddItem(&menu.ring);
    const int ring = Inv().lastID;
    coins.SpendCoins(5000);
    Inv().UpgradeWeapon(ring);  // 50 coins, costs 100
    EXPECT_EQ(Inv().itemDict.at(ring).upgCount, 1);
    EXPECT_EQ(coins.totalCoin, 50);
}

// A run's reward: scrolls become runes, items arrive with consecutive ids.
TEST_F(Inventory, RewardIntake) {
    game::Reward reward;
    reward.weaponScroll = 2;
    reward.ringScroll = 1;
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    reward.itemRewards->Add(&menu.cap, 3);
    reward.itemRewards->Add(&menu.ring, 0);
    Inv().GetReward(reward);
    EXPECT_EQ(Inv().materialDict.CountOf("Weapon_Rune_"), 2);
    EXPECT_EQ(Inv().materialDict.CountOf("Ring_Rune_"), 1);
    ASSERT_EQ(Inv().itemDict.size(), 3u);
    int expected = 2;
    for (const auto& [id, item] : Inv().itemDict) {
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(item.itemBase, &menu.cap);
    }
    EXPECT_EQ(Inv().lastID, 4);
}

// Materials: a known name floors at 0, a new one keeps what it is given; deleting an unknown
// name says so and writes nothing.
TEST_F(Inventory, MaterialRules) {
    Inv().AddMaterial("Belt_Rune_", -3);
    EXPECT_EQ(Inv().materialDict.CountOf("Belt_Rune_"), 0);
    Inv().AddMaterial("Gem", -3);
    EXPECT_EQ(Inv().materialDict.CountOf("Gem"), -3);
    Inv().AddMaterial("Helmet_Rune_", 4);
    Inv().DeleteMaterial("Helmet_Rune_", 10);
    EXPECT_EQ(Inv().materialDict.CountOf("Helmet_Rune_"), 0);
    const std::string before = menu.folder.Read("/InventoryManager");
    Inv().DeleteMaterial("Nothing", 1);
    EXPECT_TRUE(menu.E().GetLog().Contains("There is no material in this name!"));
    EXPECT_EQ(menu.folder.Read("/InventoryManager"), before);
}

// A relaunch starts the next run with the equipped set, not the transfer record's authored
// values.
TEST_F(Inventory, RelaunchFillsTheStatsFromTheEquippedSet) {
    Inv().AddItem(&menu.helm);
    Inv().EquipItem(Inv().lastID);
    menu.Relaunch();
    menu.transfer.characterStats = game::Stats{1.0f, 1.0f, 1.0f, 1.0f};
    menu.Open();
    EXPECT_FLOAT_EQ(menu.transfer.characterStats.characterDefense, 4.0f);
    EXPECT_FLOAT_EQ(menu.transfer.characterStats.charachterHP, 50.0f + 10.0f + 18.0f);
}

// Stored items keep their stored stats; an item whose asset is gone is kept in the file,
// unseen and uncounted; a repeated id loads once with "Duplicate Item ID"; material lists that
// do not pair up keep what pairs, with one warning.
TEST(InventoryFile, OddButReadableContent) {
    ProgressMenu menu;
    menu.folder.Write(
        "/InventoryManager",
        R"({"itemList":[)"
        R"({"id":2,"itemBase":{},"itemBaseName":"Cap","upgCount":2,"attackDamage":0,"attackSpeed":0,"armor":99,"hp":1},)"
        R"({"id":3,"itemBase":{},"itemBaseName":"OldSword","upgCount":1,"attackDamage":7,"attackSpeed":1,"armor":0,"hp":0},)"
        R"({"id":2,"itemBase":{},"itemBaseName":"Ring","upgCount":1,"attackDamage":2,"attackSpeed":0,"armor":0,"hp":5}],)"
        R"("equippedItemList":[{"id":1,"itemBase":{},"itemBaseName":"Torch","upgCount":1,"attackDamage":5,"attackSpeed":1.2,"armor":0,"hp":10}],)"
        R"("materialNames":["Weapon_Rune_","Gem","Weapon_Rune_","Extra"],"materialCount":[4,2,9],"lastID":3})");
    menu.Open();
    game::InventoryManager& inv = *menu.Inventory();
    ASSERT_EQ(inv.itemDict.size(), 1u);
    EXPECT_FLOAT_EQ(inv.itemDict.at(2).armor, 99.0f);
    EXPECT_EQ(inv.itemDict.at(2).itemBase, &menu.cap);
    EXPECT_EQ(inv.unresolvedItems.size(), 1u);
    EXPECT_EQ(menu.E().GetLog().CountCaptured("Duplicate Item ID"), 1);
    EXPECT_EQ(inv.materialDict.Size(), 2u);
    EXPECT_EQ(inv.materialDict.CountOf("Weapon_Rune_"), 4);
    EXPECT_EQ(inv.materialDict.CountOf("Gem"), 2);
    EXPECT_TRUE(menu.E().GetLog().Contains("materials that pair up"));
    EXPECT_FLOAT_EQ(menu.transfer.characterStats.attackDamage, 15.0f);

    inv.AddItem(&menu.ring);
    EXPECT_EQ(inv.lastID, 4);
    const std::string file = menu.folder.Read("/InventoryManager");
    EXPECT_NE(
        file.find(
            R"({"id":3,"itemBase":{"instanceID":0},"itemBaseName":"OldSword","upgCount":1,"attackDamage":7.0,"attackSpeed":1.0,"armor":0.0,"hp":0.0})"),
        std::string::npos)
        << file;
    EXPECT_EQ(file.find("\"Extra\""), std::string::npos);
}

}  // namespace
