/*
 * Tests how a level picks and places its rooms and how kills turn into rewards. The layout tests
 * load a scene built from a recipe under a fixed clock and compare names, positions and numbers.
 * The bonus chain is then tried alone with scripted draws, and finally through a loaded level,
 * where real random draws are checked for single kills and for their frequencies over many.
 */
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/run/gate_base.h"
#include "game/run/kill_bonus.h"
#include "game/run/level_base.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "tests/game/run/run_fixture.h"

using namespace runtest;

namespace {

// The three lists run in parallel: the same index means the same room in each.
struct Laid {
    std::vector<std::string> names;
    std::vector<float> xs;
    std::vector<int> numbers;
};

// Builds a level with the given tiers, the clock standing at `millisecond`, and reports the
// laid-out rooms by template name.
class LevelLayout : public ::testing::Test {
protected:
    Laid Layout(const LevelRecipe& recipe, int millisecond) {
        // Each call replaces the engine, so objects taken from an earlier layout are gone; compare
        // the returned copies instead. `level` holds the new scene once the load has run.
        e = MakeEngine();
        // The base is a whole number of seconds, so the argument from 0 to 999 is exactly the
        // clock's millisecond part. It must be set before the scene loads, since the draw depends
        // on it.
        e->SetClock(std::make_unique<engine::ManualClock>(1'700'000'000'000 + millisecond));
        for (const char* name : {"T1a", "T1b", "T1c", "T2a", "T2b", "T3a", "Boss"}) {
            RegisterRoomTemplate(*e, name, RoomRecipe{.enemies = 1});
        }
        // The recipe is captured by value because the builder runs later, when the scene is
        // loaded.
        e->Scenes().Register("Level1", [this, recipe](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, recipe);
        });
        e->Scenes().LoadScene("Level1");
        // The rooms are read after a frame has run, once the level has laid them out.
        RunFrames(*e, 1);
        Laid laid;
        for (const game::RoomUnit& unit : level.level->roomlist) {
            laid.names.push_back(unit.room->GetGameObject().Name());
            laid.xs.push_back(unit.room->GetTransform().Position().x);
            laid.numbers.push_back(unit.roomNo);
        }
        return laid;
    }

    // Declared before the engine, so it is destroyed after the scenes that were built with it.
    game::DataTransfer transfer;
    std::unique_ptr<engine::Engine> e;
    LevelScene level;
};

// Two of three, one of two and none of one, plus the boss room, make four rooms.
const LevelRecipe kTwoOneZero{.tier1 = {"T1a", "T1b", "T1c"},
                              .tier2 = {"T2a", "T2b"},
                              .tier3 = {"T3a"},
                              .boss = {"Boss"},
                              .tier1Number = 2,
                              .tier2Number = 1,
                              .tier3Number = 0};

TEST_F(LevelLayout, TiersInOrderTwoHundredFiftyApartBossLast) {
    // Six ordered pairs from the first tier times two rooms from the second allow at most twelve
    // different layouts.
    std::set<std::vector<std::string>> layouts;
    // Steps of 37 from 0 to 999 give 28 sample moments spread over the second.
    for (int ms = 0; ms < 1000; ms += 37) {
        const Laid laid = Layout(kTwoOneZero, ms);
        ASSERT_EQ(laid.names.size(), 4u);
        EXPECT_EQ(laid.xs, (std::vector<float>{0.0f, 250.0f, 500.0f, 750.0f}));
        EXPECT_EQ(laid.numbers, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(laid.names[0].substr(0, 2), "T1");
        EXPECT_EQ(laid.names[1].substr(0, 2), "T1");
        // Rooms within a tier are drawn without repeats.
        EXPECT_NE(laid.names[0], laid.names[1]);
        EXPECT_EQ(laid.names[2].substr(0, 2), "T2");
        EXPECT_EQ(laid.names[3], "Boss");
        EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 1);
        EXPECT_FALSE(e->GetLog().Contains("should not bigger"));
        layouts.insert(laid.names);
    }
    // The clock's millisecond decides the draw, so different moments give different runs.
    EXPECT_GE(layouts.size(), 3u);
}

TEST_F(LevelLayout, SameMillisecondSameLayout) {
    const Laid first = Layout(kTwoOneZero, 421);
    const Laid second = Layout(kTwoOneZero, 421);
    EXPECT_EQ(first.names, second.names);
}

TEST_F(LevelLayout, TierAskingForMoreThanItHoldsWarnsOnceAndUsesThemAll) {
    LevelRecipe recipe = kTwoOneZero;
    // Five from a tier of three is cut to three, and the level's own field is changed too, as the
    // last check shows. The -1 below counts as none and brings no warning, so three rooms and the
    // boss room remain.
    recipe.tier1Number = 5;
    recipe.tier2Number = -1;
    const Laid laid = Layout(recipe, 5);
    EXPECT_EQ(
        e->GetLog().CountCaptured("tier1RoomNumbers should not bigger than total room prefabs"), 1);
    EXPECT_FALSE(e->GetLog().Contains("tier2RoomNumbers"));
    ASSERT_EQ(laid.names.size(), 4u);
    // Compared as sets, because the order within the tier depends on the draw.
    EXPECT_EQ((std::set<std::string>(laid.names.begin(), laid.names.begin() + 3)),
              (std::set<std::string>{"T1a", "T1b", "T1c"}));
    EXPECT_EQ(laid.names[3], "Boss");
    EXPECT_EQ(level.level->tier1RoomNumbers, 3);
}

TEST_F(LevelLayout, EmptyBossTierWarnsAndLaysOutTheRest) {
    LevelRecipe recipe = kTwoOneZero;
    recipe.boss.clear();
    const Laid laid = Layout(recipe, 5);
    EXPECT_EQ(e->GetLog().CountCaptured("bossRooms should hold at least one room prefab"), 1);
    // Two rooms of the first tier and one of the second remain; the missing boss room leaves no
    // gap in the list.
    ASSERT_EQ(laid.names.size(), 3u);
    EXPECT_EQ(laid.names[2].substr(0, 2), "T2");
}

TEST_F(LevelLayout, LeavingTheLastRoomWithoutABossRoomWinsTheRun) {
    // The boss list stays empty, so the gate of room 1 has no room behind it.
    LevelRecipe recipe{.tier1 = {"T1a"}, .tier1Number = 1};
    Layout(recipe, 5);
    level.ClearRoom(1);
    level.PassGate(*e, 1);
    EXPECT_EQ(level.successPanel->shown, 1);
    // Nothing beyond the layout was activated.
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 1);
    EXPECT_EQ(level.world->GetActiveRoomUnit().roomNo, 1);
}

TEST_F(LevelLayout, NoRoomsAtAllActivatesNothing) {
    Layout(LevelRecipe{}, 5);
    EXPECT_TRUE(level.level->roomlist.empty());
    // Rooms are numbered from 1, so 0 means that no room is active.
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 0);
    EXPECT_EQ(e->GetLog().CountCaptured("The level has no room to activate"), 1);
    EXPECT_EQ(level.successPanel->shown, 0);
}

TEST_F(LevelLayout, EmptyFirstRoomOpensItsGateAtOnce) {
    // Set up by hand because Layout registers its own fixed templates and "Hall" is not among
    // them.
    e = MakeEngine();
    RegisterRoomTemplate(*e, "Hall", RoomRecipe{.kind = RoomKind::Coridor});
    e->Scenes().Register("Level1", [this](engine::Engine& en, engine::Scene&) {
        level = BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Hall"}});
    });
    e->Scenes().LoadScene("Level1");
    RunFrames(*e, 1);
    // The gate is open after one frame without a kill, and the gold counter stays at 0.
    EXPECT_TRUE(level.Gate(1)->gateAnimator->GetBool("Open"));
    EXPECT_EQ(level.inGamePanel->currentGold, 0);
}

// Draws handed to the bonus chain one by one.
struct ScriptedDraws {
    std::vector<float> values;
    size_t next = 0;
    // `at` throws when the chain asks for more draws than were scripted, so an extra step fails
    // the test instead of reading past the end.
    float operator()() { return values.at(next++); }
};

struct BonusCase {
    const char* name;
    std::vector<float> draws;
    // The expected counts after one roll; at most one of them is 1, since the chain ends at its
    // first success.
    int weapon, helmet, ring, belt, item;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

class KillBonusChain : public ::testing::TestWithParam<BonusCase> {};

TEST_P(KillBonusChain, FirstSucceedingStepEndsIt) {
    const BonusCase& c = GetParam();
    game::ItemBase a{"A"};
    game::ItemBase b{"B"};
    const std::vector<const game::ItemBase*> items{&a, &b};
    game::Reward reward;
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    ScriptedDraws draws{c.draws};
    // Stays -1 unless the chain reaches the item step and asks for an index.
    int indexAskedFor = -1;
    // Answers 1, which picks the second item, `b`; the final checks look for that item and for a
    // requested range of 2, the size of the list.
    game::KillBonus::Roll(reward, items, draws, [&indexAskedFor](int32_t n) {
        indexAskedFor = n;
        return 1;
    });
    // An equal count shows that the chain stopped right at its success, or took all five draws
    // when nothing was won.
    EXPECT_EQ(draws.next, c.draws.size()) << "the chain took a different number of draws";
    EXPECT_EQ(reward.weaponScroll, c.weapon);
    EXPECT_EQ(reward.helmetScroll, c.helmet);
    EXPECT_EQ(reward.ringScroll, c.ring);
    EXPECT_EQ(reward.beltScroll, c.belt);
    EXPECT_EQ(reward.itemRewards->Count(&b), c.item);
    EXPECT_EQ(indexAskedFor, c.item == 1 ? 2 : -1);
}

// The limits are inclusive: four steps succeed at 0.1 or less and the item step at 0.01 or less.
// In the belt case 0.5 fails three times, then 0.1 succeeds on the fourth draw.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, KillBonusChain,
    ::testing::Values(
        BonusCase{"ExactlyATenthGivesWeapon", {0.1f}, 1, 0, 0, 0, 0},
        BonusCase{"ZeroGivesWeapon", {0.0f}, 1, 0, 0, 0, 0},
        BonusCase{"JustAboveThenATenthGivesHelmet", {0.1000001f, 0.1f}, 0, 1, 0, 0, 0},
        BonusCase{"ThirdStepGivesRing", {0.5f, 1.0f, 0.05f}, 0, 0, 1, 0, 0},
        BonusCase{"FourthStepGivesBelt", {0.5f, 0.5f, 0.5f, 0.1f}, 0, 0, 0, 1, 0},
        BonusCase{"HundredthGivesItem", {0.5f, 0.5f, 0.5f, 0.5f, 0.01f}, 0, 0, 0, 0, 1},
        BonusCase{"JustAboveAHundredthGivesNothing",
                  {0.5f, 0.5f, 0.5f, 0.5f, 0.0100001f},
                  0,
                  0,
                  0,
                  0,
                  0}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

class KillReward : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled before the scene is built, because the level receives a pointer to this
        // repository.
        repo.items = {&a, &b, &c};
        RegisterRoomTemplate(*e, "Arena",
                             RoomRecipe{.enemies = 1, .goldPerEnemy = 4, .expPerEnemy = 2});
        e->Scenes().Register("Level1", [this](engine::Engine& en, engine::Scene&) {
            level =
                BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Arena"}, .itemRepo = &repo});
        });
        e->Scenes().LoadScene("Level1");
        RunFrames(*e, 1);
        enemy = level.Enemy(1, 0);
    }

    game::ItemBase a{"A"};
    game::ItemBase b{"B"};
    game::ItemBase c{"C"};
    game::ItemRepo repo;
    game::DataTransfer transfer;
    std::unique_ptr<engine::Engine> e = MakeEngine();
    LevelScene level;
    game::EnemyBase* enemy = nullptr;
};

TEST_F(KillReward, FirstKillListsEveryRepositoryItemAndKeepsGoldAndExperience) {
    ASSERT_EQ(enemy->killReward.itemRewards, nullptr);
    // Calls the level directly and bypasses the room, so this tests the reward alone and the enemy
    // stays usable afterwards.
    level.level->EnemyKilled(enemy);
    const game::Reward& kill = enemy->killReward;
    ASSERT_NE(kill.itemRewards, nullptr);
    ASSERT_EQ(kill.itemRewards->Size(), 3);
    int items = 0;
    std::vector<const game::ItemBase*> order;
    // The map holds an entry for every repository item, most at zero, in repository order; a kill
    // adds one item at most.
    for (const auto& [item, count] : *kill.itemRewards) {
        order.push_back(item);
        items += count;
    }
    EXPECT_EQ(order, (std::vector<const game::ItemBase*>{&a, &b, &c}));
    EXPECT_LE(items, 1);
    EXPECT_EQ(kill.gold, 4);
    EXPECT_EQ(kill.exp, 2);
    EXPECT_EQ(level.world->earnedReward.gold, 4);
    EXPECT_EQ(level.world->earnedReward.itemRewards->Size(), 3);
}

TEST_F(KillReward, BonusFrequenciesOverManyKills) {
    constexpr int kKills = 100000;
    // A fixed seed makes the frequencies repeatable. The tolerance of 0.004 is about four standard
    // deviations for a chance of 0.1 over 100000 kills.
    e->GetRandom().InitState(12345);
    for (int i = 0; i < kKills; ++i) {
        // A fresh reward each time keeps one kill's bonus from being added to the totals again
        // with the next.
        enemy->killReward = game::Reward{};
        level.level->EnemyKilled(enemy);
    }
    const game::Reward& earned = level.world->earnedReward;
    auto share = [](int n) { return static_cast<double>(n) / kKills; };
    // Each step is reached only if those before it failed: 0.1, then 0.9 x 0.1 = 0.09, then 0.081
    // and 0.0729. An item needs four failures and a hundredth, 0.6561 x 0.01, about 0.0066.
    EXPECT_NEAR(share(earned.weaponScroll), 0.1, 0.004);
    EXPECT_NEAR(share(earned.helmetScroll), 0.09, 0.004);
    EXPECT_NEAR(share(earned.ringScroll), 0.081, 0.004);
    EXPECT_NEAR(share(earned.beltScroll), 0.0729, 0.004);
    int items = 0;
    for (const auto& [item, count] : *earned.itemRewards) {
        items += count;
        // Each repository item is about equally likely.
        EXPECT_NEAR(share(count), 0.0066 / 3, 0.0006);
    }
    EXPECT_NEAR(share(items), 0.0066, 0.001);
}

TEST_F(KillReward, DeathReportedTwiceCountsOnce) {
    game::RoomBase* room = level.Room(1);
    room->EnemyDied(enemy);
    // The second report must change nothing: gold stays at one enemy's 4, not 8.
    room->EnemyDied(enemy);
    EXPECT_EQ(level.world->earnedReward.gold, 4);
    RunFrames(*e, 1);
    EXPECT_EQ(level.Room(1)->enemyList->size(), 0u);
}

}  // namespace
