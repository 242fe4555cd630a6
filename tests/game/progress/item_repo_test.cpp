/*
 * Exercises lookups by asset name in an ItemRepo filled with four local items. The first GetItem
 * fixes what later calls can find, so the list has to be complete before it. Failed lookups give
 * null, and the captured log shows which warning went with them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/progress/belt.h"
#include "game/progress/helmet.h"
#include "game/progress/item_repo.h"
#include "game/progress/ring.h"
#include "game/progress/torch.h"

namespace {

class ItemRepoTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEcho(false);
        log.StartCapture();
        repo.items = {&torch, &helmet, &ring, &belt};
    }

    engine::Log log;
    // The repo holds plain pointers to these items, so they are declared before it and outlive it.
    game::Torch torch{"Torch"};
    game::Helmet helmet{"Helmet"};
    game::Ring ring{"Ring"};
    game::Belt belt{"Belt"};
    game::ItemRepo repo;
};

TEST_F(ItemRepoTest, LooksItemsUpByAssetName) {
    // Now itemName and the asset name differ, which shows that only the asset name is matched.
    torch.itemName = "Old Torch";
    EXPECT_EQ(repo.GetItem("Torch", log), &torch);
    EXPECT_EQ(repo.GetItem("Belt", log), &belt);
    EXPECT_EQ(repo.GetItem("Old Torch", log), nullptr);
    EXPECT_EQ(log.CountCaptured("There is no item named \"Old Torch\" in ItemRepo"), 1);
}

TEST_F(ItemRepoTest, IndexIsBuiltOnceAtTheFirstLookup) {
    ASSERT_EQ(repo.GetItem("Ring", log), &ring);
    game::Ring late{"Late"};
    repo.items.push_back(&late);
    EXPECT_EQ(repo.GetItem("Late", log), nullptr);
    EXPECT_EQ(repo.GetItem("Helmet", log), &helmet);
}

TEST_F(ItemRepoTest, EmptyListWarnsAndGivesNone) {
    game::ItemRepo empty;
    EXPECT_EQ(empty.GetItem("Torch", log), nullptr);
    EXPECT_EQ(log.CountCaptured("Itembase list is empty in ItemRepo"), 1);
}

TEST_F(ItemRepoTest, FullListIsTheAuthoredListInOrder) {
    // Equal addresses show that the list itself is returned, not a copy.
    EXPECT_EQ(&repo.GetFullList(), &repo.items);
    EXPECT_EQ(repo.GetFullList(),
              (std::vector<const game::ItemBase*>{&torch, &helmet, &ring, &belt}));
}

}  // namespace
