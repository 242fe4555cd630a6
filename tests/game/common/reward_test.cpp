/*
 * Pins down how a reward behaves when copied, and how the item map counts items, orders them and
 * answers for unknown ones.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/common/reward.h"
#include "game/progress/item_base.h"

namespace {

TEST(Reward, CopiesShareTheItemMapButNotTheCounts) {
    game::ItemBase ring{"Ring"};
    game::Reward original;
    original.itemRewards = std::make_shared<game::ItemRewardMap>();
    // The map is set before the copy, so both rewards point to the same one; gold is a plain value
    // of each.
    game::Reward copy = original;
    copy.gold = 5;
    copy.itemRewards->Add(&ring, 2);
    EXPECT_EQ(original.gold, 0);
    EXPECT_EQ(original.itemRewards->Count(&ring), 2);
}

TEST(ItemRewardMap, AddsToKnownItemsAndListsNewOnesInArrivalOrder) {
    game::ItemBase a{"A"};
    game::ItemBase b{"B"};
    game::ItemBase c{"C"};
    game::ItemRewardMap map;
    // A count of zero still enters the item and fixes its place: B stays first when 3 is added
    // later.
    map.Add(&b, 0);
    map.Add(&a, 1);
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

}  // namespace
