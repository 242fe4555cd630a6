/*
 * Clicks through the preview scene's skill choices and checks after each click that the panel
 * closes, the joystick comes back and the skill's remaining count drops by one. Each round depends
 * on the one before it: the frames run at its end must have opened the panel again. Warnings
 * captured along the way are compared with an empty text at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/content_registry.h"
#include "content/dev/skill_panel_preview.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/hero/joystick_handler.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Joins the warnings into one text, so a failed comparison prints them all.
std::string Warnings(const engine::Log& log) {
    std::string out;
    for (const engine::LogEntry& entry : log.Captured()) {
        if (entry.level == engine::LogLevel::Warning) {
            out += entry.text + "\n";
        }
    }
    return out;
}

// Children waiting to be destroyed can still hang under the panel, so they are left out of both
// the count and the search. The result is null when no live child has a button.
game::SkillButton* FirstLiveButton(game::SkillPanel& panel, int& count) {
    game::SkillButton* first = nullptr;
    count = 0;
    for (engine::Transform* child : panel.GetTransform().Children()) {
        if (!child->GetGameObject().IsDestroyPending()) {
            first =
                first != nullptr ? first : child->GetGameObject().GetComponent<game::SkillButton>();
            ++count;
        }
    }
    return first;
}

void RunFrames(engine::Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
}

// Picks from one choice after the other until every skill of the shipped list has been
// taken at least once: each applies to the real hero without a complaint.
TEST(SkillPanelPreview, EveryShippedSkillAppliesAndTheNextChoiceOpensAfterAPick) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    auto clock = std::make_unique<engine::ManualClock>(1'700'000'000'000);
    // The raw pointer is taken before the move, since the engine owns the clock afterwards and the
    // test still has to advance it.
    engine::ManualClock* now = clock.get();
    e.SetClock(std::move(clock));
    content::RegisterContent(e);
    e.Scenes().LoadScene(content::SkillPanelPreview::kName);
    RunFrames(e, 3);

    auto* panel = e.FindObjectOfType<game::SkillPanel>(true);
    auto* joystick = e.FindObjectOfType<game::JoystickHandler>(true);
    auto* skills = e.FindObjectOfType<game::SkillManager>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(skills, nullptr);

    std::set<std::string> taken;
    // Thirty rounds bound the loop; if some skill never comes up, the size check after it fails
    // instead of the test hanging.
    for (int round = 0; round < 30 && taken.size() < skills->skillDict.size(); ++round) {
        ASSERT_TRUE(panel->GetGameObject().ActiveSelf()) << "round " << round;
        EXPECT_FALSE(joystick->GetGameObject().ActiveSelf());
        int count = 0;
        game::SkillButton* first = FirstLiveButton(*panel, count);
        ASSERT_EQ(count, 3);
        const std::string picked = first->GetSkillName();
        const int before = skills->skillDict.at(picked);
        ASSERT_TRUE(e.GetSystem<engine::UISystem>().Click(first->GetGameObject()));
        e.Frame(kFrame);
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
        EXPECT_TRUE(joystick->GetGameObject().ActiveSelf());
        EXPECT_EQ(skills->skillDict.at(picked), before - 1);
        taken.insert(picked);
        now->Advance(137);
        // 70 frames, a little over a second, give the next choice time to open.
        RunFrames(e, 70);
    }
    EXPECT_EQ(taken.size(), skills->skillDict.size());
    EXPECT_EQ(Warnings(e.GetLog()), "");
}

}  // namespace
