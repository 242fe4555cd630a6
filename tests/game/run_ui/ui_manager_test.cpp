/*
 * Checks how the UIManager routes calls to panels by their string tag, and what it does when no
 * suitable panel holds the tag. The tests start from the full fixture scene and most add a
 * CountingPanel, whose counters show which calls arrived. The captured log is the second witness:
 * it is empty when the scene is handed over, so each entry found later comes from the test's own
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/panel_base.h"
#include "game/run_ui/success_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/reward.h"
#include "tests/game/run_ui/run_ui_fixture.h"

namespace {

using runuitest::BuildRunUiScene;
using runuitest::RunUiScene;

// InfoLines compares whole texts, so this must match the manager's message to the last character.
constexpr const char* kWrongTag = "Wrong panel tag provided!!!";

// A panel that counts what it was asked to do.
class CountingPanel : public game::PanelBase {
public:
    ONETHUMB_COMPONENT(CountingPanel)
    void ShowPanel(const game::Reward& reward) override {
        ++shown;
        gold = reward.gold;
    }
    void HidePanel() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
    // Starts at a value no test hands over, which separates "never shown" from "shown with zero
    // gold".
    int gold = -1;
};

// The tag is set before EndBuild, so the panel already carries it when the build closes.
CountingPanel* AddCountingPanel(RunUiScene& s, const char* objectName, const char* tag) {
    engine::Engine& e = *s.engine;
    e.BeginBuild();
    auto* panel = e.CreateObject(objectName)->AddComponent<CountingPanel>();
    panel->panelName = tag;
    e.EndBuild();
    return panel;
}

int InfoLines(const engine::Log& log, const std::string& text) {
    int n = 0;
    for (const engine::LogEntry& entry : log.Captured()) {
        // Both level and text must match; the same text logged as a warning adds nothing.
        n += entry.level == engine::LogLevel::Info && entry.text == text ? 1 : 0;
    }
    return n;
}

struct TagOperation {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::function<void(game::UIManager&)> call;
};

class WrongPanelTag : public ::testing::TestWithParam<TagOperation> {};

TEST_P(WrongPanelTag, IsLoggedAtInformationLevelAndDoesNothing) {
    RunUiScene s = BuildRunUiScene();
    CountingPanel* panel = AddCountingPanel(s, "Counting", "counting");
    GetParam().call(*s.ui);
    EXPECT_EQ(InfoLines(s.engine->GetLog(), kWrongTag), 1);
    // The total is checked too, so an extra entry of another level or text beside the expected one
    // fails the test.
    EXPECT_EQ(static_cast<int>(s.engine->GetLog().Captured().size()), 1);
    EXPECT_EQ(panel->shown, 0);
    EXPECT_EQ(panel->hidden, 0);
}

// The tags are near misses as well as unknown ones. "failpanell" has one letter too many, and
// "Counting" is the object's name, which differs from the tag "counting" just in case, so lookup
// has to be by exact tag.
const TagOperation kTagOperations[] = {
    {"Open", [](game::UIManager& ui) { ui.OpenPanel("failpanell"); }},
    {"Hide", [](game::UIManager& ui) { ui.HidePanel("Counting"); }},
    {"PanelObject", [](game::UIManager& ui) { EXPECT_EQ(ui.GetPanelObject("nosuch"), nullptr); }},
    {"EmptyTag", [](game::UIManager& ui) { ui.OpenPanel(""); }},
};

INSTANTIATE_TEST_SUITE_P(Operations, WrongPanelTag, ::testing::ValuesIn(kTagOperations),
                         [](const ::testing::TestParamInfo<TagOperation>& info) {
                             return std::string(info.param.name);
                         });

TEST(UIManagerPanels, TagsReachTheirPanelsUntilThePanelIsDestroyed) {
    RunUiScene s = BuildRunUiScene();
    CountingPanel* panel = AddCountingPanel(s, "Counting", "counting");
    game::Reward reward;
    reward.gold = 12;
    s.ui->OpenPanel("counting", reward);
    s.ui->HidePanel("counting");
    EXPECT_EQ(panel->shown, 1);
    EXPECT_EQ(panel->gold, 12);
    EXPECT_EQ(panel->hidden, 1);
    EXPECT_EQ(s.ui->GetPanelObject("counting"), &panel->GetGameObject());
    EXPECT_TRUE(s.engine->GetLog().Captured().empty());

    s.engine->Destroy(&panel->GetGameObject());
    // The frame lets the destruction go through before the tag is tried again.
    s.RunFrames(1);
    s.ui->OpenPanel("counting");
    EXPECT_EQ(InfoLines(s.engine->GetLog(), kWrongTag), 1);
}

TEST(UIManagerPanels, OpenWithoutARewardHandsTheEmptyReward) {
    RunUiScene s = BuildRunUiScene();
    CountingPanel* panel = AddCountingPanel(s, "Counting", "counting");
    s.ui->OpenPanel("counting");
    EXPECT_EQ(panel->shown, 1);
    // Zero and not the initial -1: ShowPanel did run and was given a reward without gold.
    EXPECT_EQ(panel->gold, 0);
}

TEST(UIManagerPanels, ASecondPanelUnderATakenTagIsRefusedUntilTheFirstIsGone) {
    RunUiScene s = BuildRunUiScene();
    CountingPanel* first = AddCountingPanel(s, "First", "counting");
    CountingPanel* second = AddCountingPanel(s, "Second", "counting");
    EXPECT_TRUE(s.engine->GetLog().Contains("\"counting\" is already taken by 'First'"));
    s.ui->OpenPanel("counting");
    EXPECT_EQ(first->shown, 1);
    EXPECT_EQ(second->shown, 0);

    s.engine->Destroy(&first->GetGameObject());
    s.RunFrames(1);
    // The tag is free again once its holder is destroyed, so a panel built afterwards can take it.
    // The refused second panel isn't asked again here.
    CountingPanel* third = AddCountingPanel(s, "Third", "counting");
    s.ui->OpenPanel("counting");
    EXPECT_EQ(third->shown, 1);
}

TEST(UIManagerInGamePanel, UpdatesGoNowhereButToAnInGamePanel) {
    RunUiScene s = BuildRunUiScene();
    // The real in-game panel gives its tag up; a panel of another kind takes it.
    s.engine->Destroy(&s.inGame->GetGameObject());
    s.RunFrames(1);
    CountingPanel* impostor = AddCountingPanel(s, "Impostor", "ingamepanel");
    s.ui->UpdateGoldValue(5);
    s.ui->UpdateExperienceValue(5);
    // Two entries, one for the gold update and one for the experience update: the tag is found
    // each time, but the panel behind it has the wrong type.
    EXPECT_EQ(s.engine->GetLog().CountCaptured(
                  "The panel tagged \"ingamepanel\" ('Impostor') is not an InGamePanel"),
              2);
    EXPECT_EQ(impostor->shown, 0);
}

TEST(UIManagerFade, ShowsAndHidesTheCover) {
    RunUiScene s = BuildRunUiScene();
    // The fixture leaves the cover inactive, so the first check sees a real change.
    s.ui->ShowFadeCanvas();
    EXPECT_TRUE(s.fade->ActiveSelf());
    s.ui->HideFadeCanvas();
    EXPECT_FALSE(s.fade->ActiveSelf());
    EXPECT_TRUE(s.engine->GetLog().Captured().empty());
}

}  // namespace
