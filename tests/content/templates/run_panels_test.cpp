/*
 * Builds the canvas of a run with its in-game, success, fail and skill panels around real managers
 * and checks what the player would see and touch. The fixture registers the templates, wires the
 * services, the joystick and the manager provider inside one build bracket, and steps one frame.
 * Tests then act through the game manager, the UI manager or simulated clicks, advance time where
 * needed, and read back rectangles, alpha values, label texts and the data handed on for the menu.
 * The captured log is used to show that building and filling the panels raised no warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/templates/run_panels.h"
#include "content/templates/skill_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/hero/joystick_handler.h"
#include "game/progress/item_base.h"
#include "game/run/game_manager.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/data_transfer.h"
#include "game/services/item_reward_map.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_panel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RunPanelsTest : public ::testing::Test {
protected:
    RunPanelsTest() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        content::RunPanels::Register(engine);
        content::SkillTemplates::Register(engine);

        engine.BeginBuild();
        engine::GameObject* services = engine.CreateObject("Services");
        gameManager = services->AddComponent<game::GameManager>();
        auto* loader = services->AddComponent<game::SceneLoader>();
        // The transfer object belongs to the fixture, so a test can read from it what the run
        // handed on.
        loader->dataTransfer = &transfer;
        ui = services->AddComponent<game::UIManager>();
        // Has to come before the joystick, which is created below the joystick layer that Build
        // returns.
        run = content::RunPanels::Build(engine, ui);
        joystick = engine.CreateObject("Joystick", &run.joystickLayer->GetTransform())
                       ->AddComponent<game::JoystickHandler>();
        auto* provider =
            engine.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
        provider->gameManager = gameManager;
        provider->uIManager = ui;
        provider->sceneLoader = loader;
        provider->joystick = joystick;
        // The bracket closes after the provider has all four references, so the objects are wired
        // up by the time the build ends.
        engine.EndBuild();
        // One frame passes here, so the tests look at panels that have already been through a
        // first update.
        Run(kFrame);
    }

    // Steps whole frames, at least one for any positive time. Run(kFrame) is exactly one: t is 0
    // on the first check and equals kFrame on the second.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine.Frame(kFrame);
        }
    }

    // Looks through everything captured since the constructor, so it also covers registering and
    // building. An entry counts when its level is Warning.
    bool AnyWarning() {
        for (const engine::LogEntry& entry : engine.GetLog().Captured()) {
            if (entry.level == engine::LogLevel::Warning) {
                return true;
            }
        }
        return false;
    }

    // The object must carry a RectTransform, because the result of the lookup is dereferenced
    // unchecked.
    static engine::Rect CanvasRect(engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->GetCanvasRect();
    }

    // Allows half a unit of overhang on each side, so rounding in the layout does not fail a test.
    // Against a right edge of 1080, an inner edge at 1080.4 passes and one at 1080.6 does not.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.Min().x >= outer.Min().x - 0.5f && inner.Min().y >= outer.Min().y - 0.5f &&
               inner.Max().x <= outer.Max().x + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
    }

    // Adds up to eight tiles: three items, the gold and four kinds of scroll. The scroll counts
    // run from 1 to 4, so two of them swapped would show up in the labels.
    game::Reward RewardOfEightTiles() {
        game::Reward reward;
        reward.gold = 250;
        reward.weaponScroll = 1;
        reward.beltScroll = 2;
        reward.helmetScroll = 3;
        reward.ringScroll = 4;
        // The map is created here before anything is added to it, since the reward holds it
        // through a shared pointer.
        reward.itemRewards = std::make_shared<game::ItemRewardMap>();
        // The map is given pointers to items that are members of the fixture, so they stay valid
        // for the whole test body.
        for (game::ItemBase* item : {&sword, &helmet, &ring}) {
            reward.itemRewards->Add(item, 1);
        }
        return reward;
    }

    engine::Engine engine;
    game::DataTransfer transfer;
    game::GameManager* gameManager = nullptr;
    game::UIManager* ui = nullptr;
    game::JoystickHandler* joystick = nullptr;
    content::RunCanvas run;
    game::ItemBase sword{"Sword"};
    game::ItemBase helmet{"Helmet"};
    game::ItemBase ring{"Ring"};
};

TEST_F(RunPanelsTest, PanelsRegisterUnderTheirTagsAndOnlyTheInGamePanelShows) {
    // Compares addresses, so the tag must lead to the very object that Build returned and not to
    // another with the same name.
    EXPECT_EQ(ui->GetPanelObject("ingamepanel"), &run.inGamePanel->GetGameObject());
    EXPECT_EQ(ui->GetPanelObject("successpanel"), &run.successPanel->GetGameObject());
    EXPECT_EQ(ui->GetPanelObject("failpanel"), &run.failPanel->GetGameObject());
    EXPECT_TRUE(run.inGamePanel->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(run.successPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.failPanel->GetGameObject().ActiveSelf());
    EXPECT_EQ(ui->fadeCanvas.Get(), run.fadeCanvas);
    EXPECT_FALSE(run.fadeCanvas->ActiveSelf());
    ASSERT_NE(run.skillPanel, nullptr);
    EXPECT_EQ(run.inGamePanel->skillPanel.Get(), &run.skillPanel->GetGameObject());
    EXPECT_TRUE(run.inGamePanel->dummyJoystick->ActiveSelf());
    EXPECT_FALSE(AnyWarning());
}

TEST_F(RunPanelsTest, PauseButtonFoundByNamePausesAndSwapsItsIcons) {
    auto& system = engine.GetSystem<engine::UISystem>();
    ASSERT_TRUE(system.ClickByName("PauseButton"));
    // An exact comparison is right here, since a pause has to stop time completely and not merely
    // slow it down.
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    EXPECT_FALSE(run.inGamePanel->pauseIcon->Enabled());
    EXPECT_TRUE(run.inGamePanel->resumeIcon->Enabled());
    EXPECT_FALSE(joystick->GetGameObject().ActiveSelf());
    // The same button is clicked again, so it has to stay clickable while the time scale is 0.
    ASSERT_TRUE(system.ClickByName("PauseButton"));
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(RunPanelsTest, InGamePanelLiesOnThePortraitScreen) {
    // The screen's origin is at the bottom and y grows upwards, so the top quarter of 1920 units
    // begins at 1440.
    const engine::Rect screen{engine::Vec2(0.0f), engine::Vec2(1080.0f, 1920.0f)};
    std::vector<engine::RectTransform*> rects;
    run.inGamePanel->GetGameObject().GetComponentsInChildren<engine::RectTransform>(rects);
    // Keeps the loop below from passing on a panel that is nearly empty.
    ASSERT_GT(rects.size(), 8u);
    for (engine::RectTransform* rect : rects) {
        EXPECT_TRUE(Inside(rect->GetCanvasRect(), screen)) << rect->GetGameObject().Name();
    }
    // The counters read at once: gold and level in the top quarter, the stick low down.
    EXPECT_GT(CanvasRect(run.inGamePanel->goldValueText->GetGameObject()).Min().y, 1440.0f);
    EXPECT_GT(CanvasRect(run.inGamePanel->levelText->GetGameObject()).Min().y, 1440.0f);
    EXPECT_LT(CanvasRect(*run.inGamePanel->dummyJoystick).Max().y, 700.0f);
}

TEST_F(RunPanelsTest, TwoFullRowsOfTilesFitOnTheBoardAboveTheButton) {
    gameManager->GameOverSuccess(RewardOfEightTiles());
    Run(kFrame);
    engine::GameObject* grid = run.successPanel->newParentItems.Get();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetTransform().ChildCount(), 8);
    const engine::Rect board = CanvasRect(run.successPanel->board->GetGameObject());
    const engine::Rect button = CanvasRect(run.successPanel->nextButton->GetGameObject());
    // This is the order in which the tiles must appear: three items, one of each, then the gold,
    // then the weapon, belt, helmet and ring scrolls.
    const std::vector<std::string> amounts = {"x1", "x1", "x1", "x250", "x1", "x2", "x3", "x4"};
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& tile = grid->GetTransform().GetChild(i)->GetGameObject();
        const engine::Rect r = CanvasRect(tile);
        EXPECT_TRUE(Inside(r, board)) << "tile " << i;
        // With y growing upwards, the tile's lower edge must lie above the button's upper edge.
        EXPECT_GT(r.Min().y, button.Max().y) << "tile " << i;
        EXPECT_EQ(tile.GetComponentInChildren<engine::Label>()->text,
                  amounts[static_cast<size_t>(i)]);
    }
    EXPECT_FALSE(AnyWarning());
}

TEST_F(RunPanelsTest, HeaderTitleFadesInWithTheHeaderAndTheBoardLast) {
    // An empty reward is enough, because this test looks at the fades and not at the tiles.
    gameManager->GameOverFail(game::Reward{});
    engine::GameObject* header = &run.failPanel->defeatHeader->GetGameObject();
    auto* decor = header->GetTransform()
                      .Find("HeaderDecor")
                      ->GetGameObject()
                      .GetComponent<engine::CanvasGroup>();
    ASSERT_NE(decor, nullptr);
    // The three checkpoints are 2.7 s, about 3 s and about 4 s after the defeat. Header and board
    // are still invisible at the first, the header has begun to show at the second, and both are
    // opaque at the third.
    Run(2.7f);
    EXPECT_EQ(decor->Alpha(), 0.0f);
    EXPECT_EQ(run.failPanel->board->Alpha(), 0.0f);
    Run(0.3f);
    EXPECT_GT(decor->Alpha(), 0.0f);
    // The alphas are compared exactly in the middle of the fade, so the decor has to take over the
    // header's value instead of running a similar fade of its own.
    EXPECT_EQ(decor->Alpha(), run.failPanel->defeatHeader->color.a);
    Run(1.0f);
    EXPECT_EQ(decor->Alpha(), 1.0f);
    EXPECT_EQ(run.failPanel->board->Alpha(), 1.0f);
    // The background ends half transparent, unlike the board and the header decor, which reach 1.
    EXPECT_FLOAT_EQ(run.failPanel->background->color.a, 0.5f);
}

TEST_F(RunPanelsTest, ContinueReturnsToTheMenuOnce) {
    game::Reward reward;
    reward.gold = 42;
    gameManager->GameOverSuccess(reward);
    auto& system = engine.GetSystem<engine::UISystem>();
    engine::GameObject& next = run.successPanel->nextButton->GetGameObject();
    EXPECT_TRUE(system.Click(next));
    // Both clicks are accepted and no frame runs between them, yet the count below must stay at 1.
    EXPECT_TRUE(system.Click(next));
    EXPECT_EQ(engine.Scenes().SceneLoaded().Count(), 1);
    // Read without stepping a frame, so the reward must already have been handed over during the
    // click itself.
    EXPECT_EQ(transfer.gameReward.gold, 42);
    EXPECT_TRUE(transfer.levelCompleted);
}

TEST_F(RunPanelsTest, FadeCoverSitsOverEverythingAndCatchesTouches) {
    ui->ShowFadeCanvas();
    // The cover was inactive until now; it gets one frame before the ray is cast.
    Run(kFrame);
    auto& system = engine.GetSystem<engine::UISystem>();
    // The point is the middle of the 1080 x 1920 screen, where a touch would otherwise reach
    // whatever lies below the cover.
    engine::GameObject* hit = system.Raycast(engine::Vec2(540.0f, 960.0f));
    ASSERT_NE(hit, nullptr);
    // The ray may hit an object below the fade canvas in the hierarchy, so descent is tested and
    // not identity.
    EXPECT_TRUE(hit->GetTransform().IsChildOf(run.fadeCanvas->GetTransform()));
}

}  // namespace
