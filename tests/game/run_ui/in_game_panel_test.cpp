#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/hero/joystick_handler.h"
#include "game/run/game_manager.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/skills/skill_panel.h"
#include "tests/game/run_ui/run_ui_fixture.h"

namespace {

using runuitest::BuildRunUiScene;
using runuitest::kFrame;
using runuitest::RunUiOptions;
using runuitest::RunUiScene;

int GoldShown(const RunUiScene& s) {
    return std::stoi(s.goldText->text);
}

TEST(InGamePanelPause, ThreePressesPauseResumeAndPauseAgain) {
    RunUiScene s = BuildRunUiScene();
    // At creation only the pause icon shows.
    EXPECT_TRUE(s.pauseIcon->Enabled());
    EXPECT_FALSE(s.resumeIcon->Enabled());

    struct Step {
        float timeScale;
        bool pauseIconShown;
        bool joystickShown;
    };
    const Step steps[] = {{0.0f, false, false}, {1.0f, true, true}, {0.0f, false, false}};
    auto& ui = s.engine->GetSystem<engine::UISystem>();
    for (const Step& step : steps) {
        ASSERT_TRUE(ui.ClickByName("PauseButton"));
        s.RunFrames(1);
        EXPECT_EQ(s.engine->GetTime().timeScale, step.timeScale);
        EXPECT_EQ(s.pauseIcon->Enabled(), step.pauseIconShown);
        EXPECT_EQ(s.resumeIcon->Enabled(), !step.pauseIconShown);
        EXPECT_EQ(s.joystick->GetGameObject().ActiveSelf(), step.joystickShown);
        EXPECT_EQ(s.inGame->gamePaused, step.timeScale == 0.0f);
        EXPECT_EQ(s.pauseOverlay->ActiveSelf(), step.timeScale == 0.0f);
    }
}

// The cover's own button resumes like a second press of the pause button, and only resumes.
TEST(InGamePanelPause, TheOverlayShowsWhilePausedAndItsButtonResumes) {
    RunUiScene s = BuildRunUiScene();
    EXPECT_FALSE(s.pauseOverlay->ActiveSelf());
    auto& ui = s.engine->GetSystem<engine::UISystem>();
    ASSERT_TRUE(ui.ClickByName("PauseButton"));
    s.RunFrames(1);
    ASSERT_TRUE(s.pauseOverlay->ActiveSelf());
    ASSERT_TRUE(ui.ClickByName("ResumeButton"));
    s.RunFrames(1);
    EXPECT_EQ(s.engine->GetTime().timeScale, 1.0f);
    EXPECT_FALSE(s.pauseOverlay->ActiveSelf());
    EXPECT_FALSE(s.inGame->gamePaused);
    EXPECT_TRUE(s.pauseIcon->Enabled());
    EXPECT_TRUE(s.joystick->GetGameObject().ActiveSelf());
    // Hidden, the cover's button takes no tap; the pause button goes on toggling.
    EXPECT_FALSE(ui.ClickByName("ResumeButton"));
    ASSERT_TRUE(ui.ClickByName("PauseButton"));
    s.RunFrames(1);
    EXPECT_EQ(s.engine->GetTime().timeScale, 0.0f);
    EXPECT_TRUE(s.pauseOverlay->ActiveSelf());
}

TEST(InGamePanelGold, CountsUpOverHalfASecondAndSettlesOnTheTotal) {
    RunUiScene s = BuildRunUiScene();
    s.ui->UpdateGoldValue(37);
    std::vector<int> shown;
    const double start = s.Now();
    while (s.Now() - start < 0.47) {
        s.RunFrames(1);
        shown.push_back(GoldShown(s));
        // Only the finished count settles the value.
        EXPECT_EQ(s.inGame->currentGold, 0);
    }
    ASSERT_GE(shown.size(), 20u);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(shown[i - 1], shown[i]);
    }
    const int midway = shown[shown.size() / 2];
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 37);
    s.RunFrames(2);
    EXPECT_EQ(s.goldText->text, "37");
    EXPECT_EQ(s.inGame->currentGold, 37);
}

TEST(InGamePanelGold, UpdateBeforeTheCountSettlesStartsFromTheOldValue) {
    RunUiScene s = BuildRunUiScene();
    s.ui->UpdateGoldValue(100);
    s.Run(0.25f);
    ASSERT_GT(GoldShown(s), 40);
    s.ui->UpdateGoldValue(40);
    s.Run(0.3f);
    // The first count has settled; the second one runs from 0, not from what was shown.
    EXPECT_EQ(s.inGame->currentGold, 100);
    int previous = GoldShown(s);
    EXPECT_LT(previous, 40);
    while (s.Now() < 0.78) {
        s.RunFrames(1);
        EXPECT_LE(GoldShown(s), 40);
        EXPECT_GE(GoldShown(s), previous);
        previous = GoldShown(s);
    }
    EXPECT_EQ(s.goldText->text, "40");
    EXPECT_EQ(s.inGame->currentGold, 40);
}

struct ExperienceCase {
    const char* name;
    float startFill;
    int experience;
    float endFill;
    int levelUps;
};

class InGamePanelExperience : public ::testing::TestWithParam<ExperienceCase> {};

TEST_P(InGamePanelExperience, FillsTheBarAndRaisesOneLevelPerFilledBar) {
    const ExperienceCase& c = GetParam();
    RunUiScene s = BuildRunUiScene(RunUiOptions{.barSpeed = 1, .startFill = c.startFill});
    s.ui->UpdateExperienceValue(c.experience);
    s.Run(1.1f);

    EXPECT_NEAR(s.experienceFill->fillAmount, c.endFill, 1e-6f);
    EXPECT_EQ(s.inGame->currentLevel, 1 + c.levelUps);
    // The label keeps its authored text until the first level-up.
    EXPECT_EQ(s.levelText->text, "Lv." + std::to_string(1 + c.levelUps));
    // One draw per level-up, each drawing one skill.
    EXPECT_EQ(s.skillPanel->GetTransform().ChildCount(), c.levelUps);
    const bool choosing = c.levelUps > 0;
    EXPECT_EQ(s.skillPanel->GetGameObject().ActiveSelf(), choosing);
    EXPECT_EQ(s.joystick->GetGameObject().ActiveSelf(), !choosing);
    EXPECT_EQ(s.joystick->isOnLevelSelection, choosing);
    // A level-up takes the stick away but never pauses.
    EXPECT_EQ(s.engine->GetTime().timeScale, 1.0f);
}

const ExperienceCase kExperienceCases[] = {
    {"PartialFill", 0.3f, 4, 0.7f, 0},
    {"OneLevelDropsTheRest", 0.7f, 5, 0.0f, 1},
    {"TwoLevelsFromEmpty", 0.0f, 25, 0.0f, 2},
    {"NothingEarnedStaysPut", 0.4f, 0, 0.4f, 0},
    // One award raises at most ten levels; the rest is dropped like any experience beyond the
    // last level raised, so a huge number in the data cannot flood one frame with work.
    {"AThousandPointsRaiseTen", 0.0f, 1000, 0.0f, 10},
    {"TheLargestAwardOnAPartBarNeitherWrapsNorFloods", 0.9f, 2147483647, 0.0f, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, InGamePanelExperience, ::testing::ValuesIn(kExperienceCases),
                         [](const ::testing::TestParamInfo<ExperienceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InGamePanelExperienceBar, AnimatesOverBarSpeedAndLevelsUpOnlyWhenFull) {
    RunUiScene s = BuildRunUiScene(RunUiOptions{.barSpeed = 2, .startFill = 0.7f});
    s.ui->UpdateExperienceValue(5);
    s.Run(1.0f);
    // On its way to full: nothing has been granted yet.
    EXPECT_GT(s.experienceFill->fillAmount, 0.7f);
    EXPECT_LT(s.experienceFill->fillAmount, 1.0f);
    EXPECT_EQ(s.levelText->text, "Lv.1");
    EXPECT_EQ(s.skillPanel->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(s.joystick->GetGameObject().ActiveSelf());
    s.Run(1.1f);
    EXPECT_EQ(s.levelText->text, "Lv.2");
    EXPECT_EQ(s.experienceFill->fillAmount, 0.0f);
    EXPECT_EQ(s.skillPanel->GetTransform().ChildCount(), 1);
}

TEST(InGamePanelExperienceBar, ExperienceAfterALevelUpCountsFromTheEmptyBar) {
    RunUiScene s = BuildRunUiScene(RunUiOptions{.barSpeed = 1, .startFill = 0.9f});
    s.ui->UpdateExperienceValue(3);
    s.Run(1.1f);
    ASSERT_EQ(s.levelText->text, "Lv.2");
    s.ui->UpdateExperienceValue(6);
    s.Run(1.1f);
    EXPECT_NEAR(s.experienceFill->fillAmount, 0.6f, 1e-6f);
    EXPECT_EQ(s.levelText->text, "Lv.2");
}

// The hero dies while choosing a skill: the choice closes with its cards before the defeat
// panel opens, and a level-up still under way when the run ends offers nothing.
TEST(InGamePanelHide, TheRunsEndClosesTheSkillChoiceAndLaterLevelUpsOfferNothing) {
    RunUiScene s = BuildRunUiScene(RunUiOptions{.barSpeed = 1, .startFill = 0.9f});
    s.ui->UpdateExperienceValue(3);
    s.Run(1.1f);
    ASSERT_TRUE(s.skillPanel->GetGameObject().ActiveSelf());
    ASSERT_EQ(s.skillPanel->GetTransform().ChildCount(), 1);

    s.ui->UpdateExperienceValue(10);
    s.gameManager->GameOverFail(game::Reward{});
    EXPECT_FALSE(s.skillPanel->GetGameObject().ActiveSelf());
    s.Run(1.1f);
    EXPECT_EQ(s.skillPanel->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(s.skillPanel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(s.fail->GetGameObject().ActiveInHierarchy());
}

TEST(InGamePanelHide, FadesOutLinearlyOverOnePointTwoSecondsAndStaysActive) {
    RunUiScene s = BuildRunUiScene();
    engine::CanvasGroup* group = s.inGame->canvasGroup.Get();
    s.ui->HidePanel("ingamepanel");
    s.Run(0.6f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.03f);
    s.Run(0.65f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(s.inGame->GetGameObject().ActiveSelf());
}

}  // namespace
