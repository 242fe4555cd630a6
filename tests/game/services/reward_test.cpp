/*
 * Pins down how rewards are summed and how the item map inside them behaves. A reward holds plain
 * counts plus a shared pointer to an item map, so copying it duplicates the counts but leaves both
 * sides on one map. Summing with += adds into the left side's counts and merges the items into a
 * map separate from the right side's. The map tests cover arrival order, zero counts and clearing,
 * and the last test covers sums at the 32-bit limits.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/item_base.h"
#include "game/services/reward.h"

namespace {

TEST(Reward, CopiesShareTheItemMapButNotTheCounts) {
    game::ItemBase ring{"Ring"};
    game::Reward original;
    original.itemRewards = std::make_shared<game::ItemRewardMap>();
    game::Reward copy = original;
    copy.gold = 5;
    // Goes through the copied pointer, so the original sees 2 rings, while the gold set on the
    // copy leaves the original at 0.
    copy.itemRewards->Add(&ring, 2);
    EXPECT_EQ(original.gold, 0);
    EXPECT_EQ(original.itemRewards->Count(&ring), 2);
}

TEST(Reward, AddingSumsEveryCountAndPoolsItemsInTheSharedMap) {
    game::ItemBase ring{"Ring"};
    game::ItemBase belt{"Belt"};
    game::Reward total;  // no map yet
    game::Reward kill{.gold = 1,
                      .weaponScroll = 2,
                      .beltScroll = 3,
                      .ringScroll = 4,
                      .helmetScroll = 5,
                      .itemRewards = std::make_shared<game::ItemRewardMap>(),
                      .exp = 6};
    kill.itemRewards->Add(&ring, 1);
    // A zero count still makes an entry. Count alone could not tell it from a missing item, so the
    // belt is checked with Contains.
    kill.itemRewards->Add(&belt, 0);
    total += kill;
    ASSERT_NE(total.itemRewards, nullptr);
    EXPECT_NE(total.itemRewards, kill.itemRewards) << "the sum gets a map of its own";
    // Taken between two sums: its ring count rises from 1 to 2 only if the second += adds into the
    // existing map instead of replacing it.
    const game::Reward shared = total;
    total += kill;
    // Has no map, so adding it must raise the counts (gold 1 + 1 + 10 = 12) and leave the pooled
    // items alone.
    game::Reward noItems;
    noItems.gold = 10;
    noItems.helmetScroll = 10;
    total += noItems;
    EXPECT_EQ(total.gold, 12);
    EXPECT_EQ(total.weaponScroll, 4);
    EXPECT_EQ(total.beltScroll, 6);
    EXPECT_EQ(total.ringScroll, 8);
    EXPECT_EQ(total.helmetScroll, 20);
    EXPECT_EQ(total.exp, 12);
    EXPECT_EQ(total.itemRewards->Count(&ring), 2);
    EXPECT_TRUE(total.itemRewards->Contains(&belt));
    EXPECT_EQ(shared.itemRewards->Count(&ring), 2) << "a copy keeps seeing the summed items";
    EXPECT_EQ(kill.itemRewards->Count(&ring), 1);

    const game::Reward sum = kill + noItems;
    EXPECT_EQ(sum.gold, 11);
    EXPECT_EQ(sum.helmetScroll, 15);
    EXPECT_EQ(kill.gold, 1) << "the left side keeps its counts";
}

TEST(ItemRewardMap, AddsToKnownItemsAndListsNewOnesInArrivalOrder) {
    game::ItemBase a{"A"};
    game::ItemBase b{"B"};
    game::ItemBase c{"C"};
    game::ItemRewardMap map;
    map.Add(&b, 0);
    map.Add(&a, 1);
    // Raises the existing entry from 0 to 3 without moving it, so b stays ahead of a.
    map.Add(&b, 3);
    map.Add(&c, 0);
    std::vector<const game::ItemBase*> order;
    for (const auto& [item, count] : map) {
        order.push_back(item);
    }
    EXPECT_EQ(order, (std::vector<const game::ItemBase*>{&b, &a, &c}));
    EXPECT_EQ(map.Count(&b), 3);
    EXPECT_TRUE(map.Contains(&c));
    EXPECT_EQ(map.Count(&c), 0);
    game::ItemBase d{"D"};
    EXPECT_FALSE(map.Contains(&d));
    EXPECT_EQ(map.Count(&d), 0);
}

// An item added twice keeps one entry with the sum; a cleared map starts over but keeps its room.
TEST(ItemRewardMap, AnItemAddedTwiceKeepsOneEntryAndAClearedMapStartsOver) {
    game::ItemBase a{"A"};
    game::ItemBase b{"B"};
    game::ItemRewardMap map;
    map.Reserve(4);
    map.Add(&a, 2);
    map.Add(&a, 3);
    EXPECT_EQ(map.Size(), 1);
    EXPECT_EQ(map.Count(&a), 5);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_FALSE(map.Contains(&a));
    // Adding b first reverses the earlier arrival, and a then counts 1, not 5 + 1, so neither
    // order nor counts survive the clear.
    map.Add(&b, 0);
    map.Add(&a, 1);
    std::vector<const game::ItemBase*> order;
    for (const auto& [item, count] : map) {
        order.push_back(item);
    }
    EXPECT_EQ(order, (std::vector<const game::ItemBase*>{&b, &a}));
    EXPECT_EQ(map.Count(&a), 1);

    game::Reward total;
    game::Reward kill{.itemRewards = std::make_shared<game::ItemRewardMap>()};
    kill.itemRewards->Add(&a, 1);
    kill.itemRewards->Add(&a, 1);
    // Each sum brings 2 of a, so two sums give 4 in a single entry.
    total += kill;
    total += kill;
    EXPECT_EQ(total.itemRewards->Size(), 1);
    EXPECT_EQ(total.itemRewards->Count(&a), 4);
}

}  // namespace

namespace {

// Sums of rewards hold at the 32-bit limits instead of wrapping into a debt.
TEST(RewardSum, CountsSaturateAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    game::Reward sum;
    // Adding 10 would pass the maximum by 5, and the scroll sum of kMin + 1 - 7 would fall 6 below
    // the minimum; both stop at the limit.
    sum.gold = kMax - 5;
    sum.exp = 2'000'000'000;
    sum.weaponScroll = kMin + 1;
    game::Reward kill;
    kill.gold = 10;
    kill.exp = 2'000'000'000;
    kill.weaponScroll = -7;
    kill.beltScroll = 3;
    sum += kill;
    EXPECT_EQ(sum.gold, kMax);
    EXPECT_EQ(sum.exp, kMax);
    EXPECT_EQ(sum.weaponScroll, kMin);
    EXPECT_EQ(sum.beltScroll, 3);
    EXPECT_EQ(game::SaturatingAdd(-5, 3), -2);
}

}  // namespace
