/*
 * Checks the success and fail panels with one set of typed tests, since both should list rewards,
 * fade in and return to the menu alike. Kind maps a panel type to its scene parts, the game
 * manager call that opens it and the outcome it reports. Tests open a panel through that call or
 * directly with ShowPanel, then read the tiles, the opacities or the state handed to the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/progress/item_base.h"
#include "game/run/game_manager.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/services/item_reward_map.h"
#include "game/services/reward.h"
#include "tests/game/run_ui/run_ui_fixture.h"

namespace {

using runuitest::BuildRunUiScene;
using runuitest::ResultParts;
using runuitest::RunUiScene;

// Left without a definition, so using a panel type that has no specialization below fails to
// compile.
template <typename Panel>
struct Kind;

template <>
struct Kind<game::SuccessPanel> {
    static constexpr bool kSuccess = true;
    static game::SuccessPanel* Panel(RunUiScene& s) { return s.success; }
    static ResultParts& Parts(RunUiScene& s) { return s.successParts; }
    static void GameOver(RunUiScene& s, const game::Reward& r) {
        s.gameManager->GameOverSuccess(r);
    }
};

template <>
struct Kind<game::FailPanel> {
    static constexpr bool kSuccess = false;
    static game::FailPanel* Panel(RunUiScene& s) { return s.fail; }
    static ResultParts& Parts(RunUiScene& s) { return s.failParts; }
    static void GameOver(RunUiScene& s, const game::Reward& r) { s.gameManager->GameOverFail(r); }
};

struct Tile {
    std::string amount;
    float x;
    float y;
};

template <typename Panel>
class ResultPanel : public ::testing::Test {
protected:
    using K = Kind<Panel>;

    ResultPanel() : s(BuildRunUiScene()) {
        itemA.itemImage = "sword";
        itemA.itemImageFrame = "frame_epic";
        itemB.itemImage = "ring";
        itemB.itemImageFrame = "frame_common";
    }

    Panel* P() { return K::Panel(s); }
    ResultParts& Parts() { return K::Parts(s); }

    std::vector<Tile> Tiles() {
        std::vector<Tile> tiles;
        engine::GameObject* grid = P()->newParentItems.Get();
        // A panel that has not built its grid yields an empty list, and a tile without a label
        // yields an empty amount.
        if (grid == nullptr) {
            return tiles;
        }
        for (engine::Transform* t : grid->GetTransform().Children()) {
            auto* label = t->GetGameObject().template GetComponentInChildren<engine::Label>(true);
            tiles.push_back(
                {label != nullptr ? label->text : "", t->LocalPosition().x, t->LocalPosition().y});
        }
        return tiles;
    }

    void ExpectTiles(const std::vector<Tile>& expected) {
        const std::vector<Tile> tiles = Tiles();
        // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(tiles.size(), expected.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE("tile " + std::to_string(i));
            EXPECT_EQ(tiles[i].amount, expected[i].amount);
            EXPECT_FLOAT_EQ(tiles[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(tiles[i].y, expected[i].y);
        }
    }

    RunUiScene s;
    game::ItemBase itemA{"ItemA"};
    game::ItemBase itemB{"ItemB"};
};

using Panels = ::testing::Types<game::SuccessPanel, game::FailPanel>;
TYPED_TEST_SUITE(ResultPanel, Panels);

TYPED_TEST(ResultPanel, IsHiddenUntilTheRunEnds) {
    EXPECT_FALSE(this->Parts().root->ActiveSelf());
    TestFixture::K::GameOver(this->s, game::Reward{});
    EXPECT_TRUE(this->Parts().root->ActiveSelf());
}

TYPED_TEST(ResultPanel, ListsItemsFirstThenMaterialsFourToARow) {
    // Of the values set here only three become tiles: one of item A, 120 gold and 2 weapon
    // scrolls. Item B has a count of zero and experience is not a material the grid knows. Columns
    // are 215 apart, so x runs -325, -110, 105, 320.
    game::Reward reward;
    reward.gold = 120;
    reward.weaponScroll = 2;
    reward.exp = 40;
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    reward.itemRewards->Add(&this->itemA, 1);
    reward.itemRewards->Add(&this->itemB, 0);
    // Names the grid does not know add nothing, silently.
    this->P()->rewardTemplates.push_back({"Experience", runuitest::kGoldTile});
    this->P()->ShowPanel(reward);
    this->s.RunFrames(1);

    this->ExpectTiles({{"x1", -325.0f, 0.0f}, {"x120", -110.0f, 0.0f}, {"x2", 105.0f, 0.0f}});
    engine::GameObject* grid = this->P()->newParentItems.Get();
    EXPECT_EQ(grid->Name(), "Parent Item");
    EXPECT_EQ(grid->GetTransform().Parent(), &this->Parts().itemPlace->GetTransform());
    engine::Transform& itemTile = *grid->GetTransform().GetChild(0);
    EXPECT_EQ(itemTile.GetChild(0)->GetGameObject().GetComponent<engine::Image>()->sprite,
              "frame_epic");
    EXPECT_EQ(itemTile.GetChild(1)->GetGameObject().GetComponent<engine::Image>()->sprite, "sword");
    EXPECT_EQ(itemTile.LocalScale(), engine::Vec3(1.0f));
    EXPECT_TRUE(this->s.engine->GetLog().Captured().empty());
}

TYPED_TEST(ResultPanel, AFifthTileOpensTheNextRow) {
    // The falling amounts 5 to 1 make the order visible: gold, weapon, belt, helmet, ring. The
    // fifth tile has index 4, which is column 0 of row 1, so x returns to -325 and y drops by 300.
    game::Reward reward;
    reward.gold = 5;
    reward.weaponScroll = 4;
    reward.beltScroll = 3;
    reward.helmetScroll = 2;
    reward.ringScroll = 1;
    this->P()->ShowPanel(reward);
    this->ExpectTiles({{"x5", -325.0f, 0.0f},
                       {"x4", -110.0f, 0.0f},
                       {"x3", 105.0f, 0.0f},
                       {"x2", 320.0f, 0.0f},
                       {"x1", -325.0f, -300.0f}});
}

TYPED_TEST(ResultPanel, RowsAfterTheSecondStartAtTheLeftEdgeToo) {
    game::Reward reward;
    reward.itemRewards = std::make_shared<game::ItemRewardMap>();
    // The reward refers to items by address. Holding each through a unique_ptr keeps its address
    // fixed while the vector grows.
    std::vector<std::unique_ptr<game::ItemBase>> items;
    for (int i = 0; i < 9; ++i) {
        items.push_back(std::make_unique<game::ItemBase>("Item" + std::to_string(i)));
        reward.itemRewards->Add(items.back().get(), i + 1);
    }
    this->P()->ShowPanel(reward);
    const std::vector<Tile> tiles = this->Tiles();
    // Index 7 is row 1, column 3, at (320, -300), and index 8 is row 2, column 0, at (-325, -600).
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_FLOAT_EQ(tiles[7].x, 320.0f);
    EXPECT_FLOAT_EQ(tiles[7].y, -300.0f);
    EXPECT_FLOAT_EQ(tiles[8].x, -325.0f);
    EXPECT_FLOAT_EQ(tiles[8].y, -600.0f);
}

TYPED_TEST(ResultPanel, FadesInPartByPartAndTheBoardIsFullAfterThreePointNineSeconds) {
    TestFixture::K::GameOver(this->s, game::Reward{});
    const double opened = this->s.Now();
    ResultParts& parts = this->Parts();
    // Times count from the opening, so calls must come in rising order. Whole frames are run, so a
    // check can come up to about one frame late; at 1/60 s that shifts a 0.2 s fade to 0.5 by
    // about 0.04, inside the 0.05 allowed.
    auto runTo = [&](double t) {
        while (this->s.Now() - opened < t) {
            this->s.RunFrames(1);
        }
    };
    runTo(1.95);
    EXPECT_EQ(parts.background->color.a, 0.0f);
    runTo(2.1);
    // Linear fades: half way in time is half way in opacity.
    EXPECT_NEAR(parts.background->color.a, 0.25f, 0.05f);
    // The background stops at half opacity: it starts at about 2.0 s, passes 0.25 at 2.1 s and has
    // reached 0.5 here.
    runTo(2.25);
    EXPECT_FLOAT_EQ(parts.background->color.a, 0.5f);
    runTo(2.75);
    EXPECT_EQ(parts.header->color.a, 0.0f);
    runTo(2.95);
    EXPECT_NEAR(parts.header->color.a, 0.5f, 0.07f);
    runTo(3.55);
    EXPECT_FLOAT_EQ(parts.header->color.a, 1.0f);
    EXPECT_EQ(parts.board->Alpha(), 0.0f);
    runTo(3.75);
    EXPECT_NEAR(parts.board->Alpha(), 0.5f, 0.07f);
    runTo(3.85);
    // Half opacity at 3.75 s and full at 3.9 s put the board's start at about 3.6 s. The checks at
    // 3.85 and 3.95 s enclose its end.
    EXPECT_LT(parts.board->Alpha(), 1.0f);
    runTo(3.95);
    EXPECT_EQ(parts.board->Alpha(), 1.0f);
}

TYPED_TEST(ResultPanel, AnEmptyRewardShowsAnEmptyGridAndStillReturnsToTheMenu) {
    TestFixture::K::GameOver(this->s, game::Reward{});
    this->s.Run(4.0f);
    engine::GameObject* grid = this->P()->newParentItems.Get();
    // The grid must exist even with nothing to list; the ASSERT stops the test before a null grid
    // is used below.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetTransform().ChildCount(), 0);
    EXPECT_EQ(this->Parts().board->Alpha(), 1.0f);
    auto& ui = this->s.engine->template GetSystem<engine::UISystem>();
    EXPECT_TRUE(ui.Click(this->Parts().nextButton->GetGameObject()));
    EXPECT_EQ(this->s.engine->Scenes().SceneLoaded().Count(), 1);
}

TYPED_TEST(ResultPanel, ThreeClicksReturnToTheMenuOnceWithTheRewardAndOutcome) {
    game::Reward reward;
    reward.gold = 120;
    TestFixture::K::GameOver(this->s, reward);
    auto& ui = this->s.engine->template GetSystem<engine::UISystem>();
    // The button accepts all three clicks, so it is the panel that must ignore the repeats. If
    // each click started a return, the count below would be 3 instead of 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ui.Click(this->Parts().nextButton->GetGameObject()));
    }
    EXPECT_TRUE(this->P()->buttonClicked);
    // Each return arms one hand-over for the menu's arrival.
    EXPECT_EQ(this->s.engine->Scenes().SceneLoaded().Count(), 1);
    // No frame has run since the clicks, so the menu's load is still waiting while the reward and
    // outcome are already in the transfer object.
    EXPECT_TRUE(this->s.engine->Scenes().HasPendingLoad());
    EXPECT_EQ(this->s.transfer->gameReward.gold, 120);
    EXPECT_EQ(this->s.transfer->levelCompleted, TestFixture::K::kSuccess);
}

}  // namespace
