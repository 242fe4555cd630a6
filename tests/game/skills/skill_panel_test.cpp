/*
 * Drives whole skill scenes through level-ups and card picks, then checks the cards, the panel,
 * the joystick, the pistol and the counts left in skillDict. A test may edit a SceneRecipe first,
 * since the recipe is read when BuildSkillScene makes the scene. It then raises a level-up
 * directly or through the experience bar, runs a frame and clicks one of the cards. A pick takes
 * effect at once, but the old cards leave only as the frame ends, so tests run a frame before
 * counting children or drawing again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/pointer_event.h"
#include "engine/core/spare_strings.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/pistol.h"
#include "game/run_ui/in_game_panel.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"
#include "tests/game/skills/skill_fixture.h"

namespace {

using skilltest::BuildSkillScene;
using skilltest::SceneRecipe;
using skilltest::SkillScene;

bool PanelShown(const SkillScene& s) {
    return s.panel->GetGameObject().ActiveSelf();
}

// Both halves matter: an open choice switches the joystick object off and also sets
// isOnLevelSelection, so the stick counts as returned only when both are undone.
bool JoystickBack(const SkillScene& s) {
    return s.joystick->GetGameObject().ActiveSelf() && !s.joystick->isOnLevelSelection;
}

// xs[k] is the expected local x of the card for names[k], so the two lists must have the same
// length.
struct LayoutCase {
    std::vector<std::string> names;
    std::vector<float> xs;
};

class PanelLayout : public ::testing::TestWithParam<LayoutCase> {};

// Calls SetupSkills directly instead of levelling up, so the names and their order are fixed by
// the test case and not by a draw.
TEST_P(PanelLayout, ButtonsStandSideBySideInTheDrawOrderWithPictureAndName) {
    SkillScene s = BuildSkillScene();
    s.panel->SetupSkills(GetParam().names);
    const std::vector<game::SkillButton*> buttons = s.Buttons();
    // Stops the test on a wrong count, because the loop below uses the button index to read names
    // and xs.
    ASSERT_EQ(buttons.size(), GetParam().names.size());
    for (size_t k = 0; k < buttons.size(); ++k) {
        const std::string& name = GetParam().names[k];
        const engine::Transform& t = buttons[k]->GetTransform();
        EXPECT_FLOAT_EQ(t.LocalPosition().x, GetParam().xs[k]) << name;
        EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.0f) << name;
        EXPECT_EQ(t.LocalScale(), engine::Vec3(1.0f)) << name;
        EXPECT_EQ(buttons[k]->GetSkillName(), name);
        EXPECT_EQ(buttons[k]->GetGameObject().GetComponent<engine::Image>()->sprite, "pic_" + name);
        EXPECT_EQ(buttons[k]->text->GetComponent<engine::Label>()->text, name);
        EXPECT_EQ(buttons[k]->description->GetComponent<engine::Label>()->text, "does " + name);
    }
}

// Cards stand 300 apart, starting at -300. A draw of two fills the first two places and is not
// centred: Multi lands at -300 and Speed at 0, leaving 300 empty.
INSTANTIATE_TEST_SUITE_P(Draws, PanelLayout,
                         ::testing::Values(LayoutCase{{"Heal", "Front", "Damage"},
                                                      {-300.0f, 0.0f, 300.0f}},
                                           LayoutCase{{"Multi", "Speed"}, {-300.0f, 0.0f}}));

TEST(SkillChoice, APickAppliesTheSkillClearsThePanelAndGivesTheJoystickBack) {
    SceneRecipe recipe;
    recipe.sceneSkillNumber = 7;  // every skill on the panel, so the pick is known
    SkillScene s = BuildSkillScene(recipe);
    s.LevelUp();
    s.RunFrames(1);
    ASSERT_TRUE(PanelShown(s));
    EXPECT_FALSE(s.joystick->GetGameObject().ActiveSelf());
    EXPECT_TRUE(s.joystick->isOnLevelSelection);

    game::SkillButton* front = nullptr;
    for (game::SkillButton* b : s.Buttons()) {
        front = b->GetSkillName() == "Front" ? b : front;
    }
    // The search leaves a null pointer when no card shows Front, and the click below dereferences
    // it.
    ASSERT_NE(front, nullptr);
    ASSERT_TRUE(s.Click(*front));

    EXPECT_EQ(s.pistol->frontArrowShot, 2);
    // Skills in the default recipe start with a count of 3, so one pick leaves 2.
    EXPECT_EQ(s.skills->skillDict.at("Front"), 2);
    // No frame has run since the click, so this and the joystick check prove that both changes
    // happen inside the click itself.
    EXPECT_FALSE(PanelShown(s)) << "hidden at once";
    EXPECT_TRUE(JoystickBack(s));
    s.RunFrames(1);
    EXPECT_EQ(s.panel->GetTransform().ChildCount(), 0) << "buttons gone by the end of the frame";
}

// The cards' texts live in room the skill manager made at the start: a card that goes hands
// its room back and the next draw's cards take it, even when every other kept text buffer has
// been taken meanwhile.
TEST(SkillChoice, CardTextsReuseTheRoomOfTheCardsBefore) {
    SceneRecipe recipe;
    // The descriptions are made long on purpose. "does Heal for every arrow of the volley" has 39
    // characters, more than the 15 or 22 that common std::string versions hold inside the object,
    // so data() points at a separate buffer whose address can be followed from card to card.
    for (game::UpgadeNamePair& pair : recipe.skills) {
        pair.description = "does " + pair.name + " for every arrow of the volley";
    }
    SkillScene s = BuildSkillScene(recipe);
    s.LevelUp();
    s.RunFrames(1);
    // Holds the buffer addresses and not the texts. They are only compared later, never read
    // through, so it does not matter that the first cards are gone by then.
    std::set<const char*> rooms;
    for (game::SkillButton* b : s.Buttons()) {
        rooms.insert(b->description->GetComponent<engine::Label>()->text.data());
    }
    // Three different addresses mean that each card has a buffer of its own.
    ASSERT_EQ(rooms.size(), 3u);
    ASSERT_TRUE(s.Click(*s.Buttons().front()));
    s.RunFrames(1);
    ASSERT_EQ(s.panel->GetTransform().ChildCount(), 0);
    // The taken strings stay alive in this vector until the test ends, so their memory cannot be
    // handed out again during the second draw.
    std::vector<std::string> others;
    while (engine::SpareStrings::KeptCount() > 0) {
        others.push_back(engine::SpareStrings::Take());
    }

    s.LevelUp();
    s.RunFrames(1);
    const std::vector<game::SkillButton*> again = s.Buttons();
    // An empty second draw would skip the loop and pass without checking anything.
    ASSERT_FALSE(again.empty());
    for (game::SkillButton* b : again) {
        const std::string& shown = b->description->GetComponent<engine::Label>()->text;
        EXPECT_EQ(shown, "does " + b->GetSkillName() + " for every arrow of the volley");
        EXPECT_TRUE(rooms.contains(shown.data())) << b->GetSkillName();
    }
}

// A card named again applies the skill it shows now, once: it keeps a single click handler.
TEST(SkillChoice, ACardNamedAgainAppliesTheSkillItShowsNow) {
    SceneRecipe recipe;
    recipe.sceneSkillNumber = 7;
    SkillScene s = BuildSkillScene(recipe);
    s.LevelUp();
    s.RunFrames(1);
    ASSERT_FALSE(s.Buttons().empty());
    game::SkillButton* card = s.Buttons().front();
    auto* control = card->GetGameObject().GetComponent<engine::Button>();
    ASSERT_NE(control, nullptr);
    // Counted after the draw has already named the card, so the check below compares against a
    // card in normal use and assumes no fixed number.
    const int handlers = control->onClick.Count();
    // Two different names in a row: if the handler for Front stayed behind, the click would raise
    // frontArrowShot as well as multipleShot.
    card->SetSkillName("Front");
    card->SetSkillName("Multi");
    EXPECT_EQ(control->onClick.Count(), handlers);
    const int32_t frontBefore = s.pistol->frontArrowShot;
    const int32_t multiBefore = s.pistol->multipleShot;
    ASSERT_TRUE(s.Click(*card));
    EXPECT_EQ(s.pistol->multipleShot, multiBefore + 1);
    EXPECT_EQ(s.pistol->frontArrowShot, frontBefore);
}

TEST(SkillChoice, TheStickSteersAgainAfterAPick) {
    SkillScene s = BuildSkillScene();
    s.LevelUp();
    s.RunFrames(1);
    ASSERT_TRUE(s.Click(*s.Buttons().front()));
    s.RunFrames(1);

    // A thumb on the lower half of the screen, dragged to the right.
    s.engine->QueuePointer({engine::PointerEvent::Kind::Down, 1, engine::Vec2(540.0f, 400.0f)});
    s.RunFrames(1);
    // The drag goes 160 to the right with y unchanged, and press and move get a frame each, so the
    // stick first sees where the thumb landed and then how far it went.
    s.engine->QueuePointer({engine::PointerEvent::Kind::Move, 1, engine::Vec2(700.0f, 400.0f)});
    s.RunFrames(1);
    EXPECT_GT(s.joystick->GetInput().x, 0.5f);
}

// No frame or pick comes between the two level-ups, so the second set of three is laid over the
// first. Buttons 0 and 3 therefore share a position, and button 4 comes from the second set.
TEST(SkillChoice, TwoDrawsBeforeAPickApplyOneSkillAndClearBothSets) {
    SkillScene s = BuildSkillScene();
    s.SetMillisecond(10);
    s.LevelUp();
    s.SetMillisecond(20);
    s.LevelUp();
    s.RunFrames(1);
    const std::vector<game::SkillButton*> buttons = s.Buttons();
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(buttons[0]->GetTransform().LocalPosition(),
              buttons[3]->GetTransform().LocalPosition());

    // Copied as a string, because the card is gone once the next frame has run.
    const std::string picked = buttons[4]->GetSkillName();
    ASSERT_TRUE(s.Click(*buttons[4]));
    s.RunFrames(1);

    EXPECT_EQ(s.panel->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(PanelShown(s));
    int taken = 0;
    for (const auto& [name, count] : s.skills->skillDict) {
        // Adds up the uses spent: a skill still at 3 adds 0 and the picked one at 2 adds 1, so the
        // total is 1 even though two draws were open.
        taken += 3 - count;
        EXPECT_EQ(count, name == picked ? 2 : 3) << name;
    }
    EXPECT_EQ(taken, 1);
}

// With every count used up there is nothing to pick: rather than leave the hero without a
// joystick behind an empty panel, the level-up gives the joystick back at once.
TEST(SkillChoice, AnEmptyDrawShowsNoPanelAndGivesTheJoystickBackAtOnce) {
    SceneRecipe recipe;
    recipe.skills = skilltest::SevenSkills(0);
    SkillScene s = BuildSkillScene(recipe);
    s.LevelUp();
    EXPECT_FALSE(PanelShown(s));
    EXPECT_TRUE(JoystickBack(s));
    EXPECT_EQ(s.panel->GetTransform().ChildCount(), 0);
    // Checks again after two more frames, so a panel that opened late would be caught too.
    s.RunFrames(2);
    EXPECT_FALSE(PanelShown(s));
}

// Seven skills with one use each face nine level-ups. Rounds 0 to 4 offer three cards, round 5
// offers two, round 6 offers one, and rounds 7 and 8 find nothing and must leave the player in
// control.
TEST(SkillChoice, ARunUsesUpItsSkillsAndLaterLevelUpsJustGoOn) {
    SceneRecipe recipe;
    recipe.skills = skilltest::SevenSkills(1);
    SkillScene s = BuildSkillScene(recipe);
    for (int levelUp = 0; levelUp < 9; ++levelUp) {
        s.SetMillisecond(levelUp * 97);
        s.LevelUp();
        s.RunFrames(1);
        const std::vector<game::SkillButton*> buttons = s.Buttons();
        if (levelUp < 7) {
            // The branch keeps 7 - levelUp at 1 or more, which matters because std::min takes it
            // as an unsigned size_t.
            ASSERT_EQ(buttons.size(), std::min<size_t>(3, 7 - levelUp)) << "level-up " << levelUp;
            ASSERT_TRUE(s.Click(*buttons.back()));
        } else {
            EXPECT_TRUE(buttons.empty());
            EXPECT_FALSE(PanelShown(s));
        }
        s.RunFrames(1);
        EXPECT_TRUE(JoystickBack(s)) << "level-up " << levelUp;
    }
    for (const auto& [name, count] : s.skills->skillDict) {
        EXPECT_EQ(count, 0) << name;
    }
}

// The level-up as the in-game panel raises it from a filled experience bar.
TEST(SkillChoice, AFilledExperienceBarOpensTheChoiceAndAPickClosesIt) {
    SkillScene s = BuildSkillScene();
    s.inGamePanel->UpdateExperienceValue(10);
    s.RunFrames(3);
    ASSERT_TRUE(PanelShown(s));
    EXPECT_EQ(s.Buttons().size(), 3u);
    EXPECT_FALSE(s.joystick->GetGameObject().ActiveSelf());
    EXPECT_EQ(s.hero->charStats.damage, 10.0f);

    ASSERT_TRUE(s.Click(*s.Buttons()[1]));
    s.RunFrames(1);
    EXPECT_FALSE(PanelShown(s));
    EXPECT_TRUE(JoystickBack(s));
    EXPECT_EQ(s.panel->GetTransform().ChildCount(), 0);
}

TEST(SkillChoice, AFilledExperienceBarWithNoSkillsLeftKeepsThePlayerMoving) {
    SceneRecipe recipe;
    recipe.skills = skilltest::SevenSkills(0);
    SkillScene s = BuildSkillScene(recipe);
    s.inGamePanel->UpdateExperienceValue(10);
    s.RunFrames(3);
    // The level still rises when there is no skill left to offer.
    EXPECT_EQ(s.inGamePanel->currentLevel, 2);
    EXPECT_FALSE(PanelShown(s));
    EXPECT_TRUE(JoystickBack(s));
}

TEST(SkillChoice, AButtonTemplateWithoutSkillButtonIsReported) {
    SkillScene s = BuildSkillScene();
    // The template's builder adds no component, so the panel gets an object without a SkillButton.
    // It must be registered before SetupSkills, which looks the template up by the name in
    // panel->button.
    s.engine->Templates().Register("Plain", [](engine::GameObject&) {});
    s.panel->button = "Plain";
    s.panel->SetupSkills({"Heal"});
    EXPECT_EQ(s.engine->GetLog().CountCaptured(
                  "The skill button template 'Plain' has no SkillButton!!!!"),
              1);
}

}  // namespace
