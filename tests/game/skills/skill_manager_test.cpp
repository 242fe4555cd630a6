/*
 * Checks which skills a draw offers and what taking a skill does. Draw tests set the clock's
 * millisecond, run DrawAndDiscard and compare names; upgrade tests call CallUpgradeFunction
 * directly, without the panel, and read the stats, animator, pistol or health bar. The manager's
 * skillDict holds how many takes a skill has left: an offer leaves it alone, a take lowers it, and
 * a skill at zero is no longer offered. Each test builds its own scene, so counts and stats do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/pistol.h"
#include "game/skills/skill_manager.h"
#include "tests/game/skills/skill_fixture.h"

namespace {

using skilltest::BuildSkillScene;
using skilltest::SceneRecipe;
using skilltest::SevenSkills;
using skilltest::SkillScene;

// Drops order and repeats, so a set smaller than the list it came from means a name was offered
// twice.
std::set<std::string> AsSet(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

TEST(SkillDraw, OffersThreeDistinctSkillsAndEverySkillTurnsUp) {
    SkillScene s = BuildSkillScene();
    std::set<std::string> seen;
    // Steps through 0, 37, 74 and so on up to 999, which makes 28 draws spread over the whole
    // second. Together they must bring up all seven skills.
    for (int ms = 0; ms < 1000; ms += 37) {
        s.SetMillisecond(ms);
        const std::vector<std::string> offered = s.DrawAndDiscard();
        ASSERT_EQ(offered.size(), 3u) << "at millisecond " << ms;
        EXPECT_EQ(AsSet(offered).size(), 3u) << "a skill offered twice at millisecond " << ms;
        seen.insert(offered.begin(), offered.end());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Damage", "Speed", "Heal", "MaxHealth", "Diagonal",
                                           "Front", "Multi"}));
}

// The draw reseeds from the clock's millisecond before every pick, so what was drawn before
// (enemy bonuses, room layout) has no say in it.
TEST(SkillDraw, DependsOnlyOnTheClockMillisecond) {
    SkillScene s = BuildSkillScene();
    s.SetMillisecond(417);
    const std::vector<std::string> first = s.DrawAndDiscard();
    // Reseeds the shared generator and rolls it 17 times between two draws at the same
    // millisecond. A draw that continued from the generator's current state would be thrown off by
    // this; the lists must match in order too.
    s.engine->GetRandom().InitState(99);
    for (int i = 0; i < 17; ++i) {
        s.engine->GetRandom().Range(0, 1000);
    }
    EXPECT_EQ(s.DrawAndDiscard(), first);
}

TEST(SkillDraw, WithTwoSkillsLeftOffersExactlyThoseTwo) {
    SceneRecipe recipe;
    for (game::UpgadeNamePair& pair : recipe.skills) {
        // Two skills keep one take each and the rest have none, while the draw size stays at 3, so
        // the draw has to stop short at two. The order may change with the millisecond, hence the
        // comparison as sets.
        pair.count = (pair.name == "Heal" || pair.name == "Multi") ? 1 : 0;
    }
    SkillScene s = BuildSkillScene(recipe);
    for (int ms : {0, 1, 250, 999}) {
        s.SetMillisecond(ms);
        EXPECT_EQ(AsSet(s.DrawAndDiscard()), (std::set<std::string>{"Heal", "Multi"}));
    }
}

TEST(SkillDraw, OffersFewerThanTheDrawSizeWithoutRepeating) {
    SceneRecipe recipe;
    // More than the seven skills in the list, so the draw runs out of candidates and must end
    // there without filling up with repeats.
    recipe.sceneSkillNumber = 10;
    SkillScene s = BuildSkillScene(recipe);
    const std::vector<std::string> offered = s.DrawAndDiscard();
    EXPECT_EQ(offered.size(), 7u);
    EXPECT_EQ(AsSet(offered).size(), 7u);
}

TEST(SkillDraw, ATakenSingleSkillNeverReturnsWhileAnOfferedOneKeepsItsCount) {
    SceneRecipe recipe;
    for (game::UpgadeNamePair& pair : recipe.skills) {
        pair.count = pair.name == "Heal" ? 1 : 2;
    }
    SkillScene s = BuildSkillScene(recipe);
    // Offered but not taken: counts stand.
    for (int ms = 0; ms < 1000; ms += 111) {
        s.SetMillisecond(ms);
        s.DrawAndDiscard();
    }
    // Ten draws have passed by now. Had offers used up takes, Heal would have been gone after its
    // first appearance.
    EXPECT_EQ(s.skills->skillDict.at("Heal"), 1);
    EXPECT_EQ(s.skills->skillDict.at("Front"), 2);

    s.skills->CallUpgradeFunction("Heal");
    EXPECT_EQ(s.skills->skillDict.at("Heal"), 0);
    // 77 draws from 0 to 988, dense enough that a Heal still in the pool would very likely turn
    // up.
    for (int ms = 0; ms < 1000; ms += 13) {
        s.SetMillisecond(ms);
        const std::vector<std::string> offered = s.DrawAndDiscard();
        ASSERT_EQ(std::count(offered.begin(), offered.end(), "Heal"), 0) << "millisecond " << ms;
    }
}

TEST(SkillDraw, TheMapsFollowTheListAndItsCountsStartFromTheList) {
    SceneRecipe recipe;
    // Differs from the default of 3, so the check on skillDict shows the count came from this
    // entry.
    recipe.skills[0].count = 4;
    SkillScene s = BuildSkillScene(recipe);
    EXPECT_EQ(s.skills->skillDict.size(), 7u);
    EXPECT_EQ(s.skills->skillDict.at("Damage"), 4);
    // Compares pointers: the manager uses the very upgrade object from the recipe's list, not one
    // it made itself.
    EXPECT_EQ(s.skills->upgradeDict.at("Speed"), recipe.skills[1].upgrade);
    EXPECT_EQ(s.skills->GetUpgradeImage("Multi"), "pic_Multi");
    EXPECT_EQ(s.skills->GetUpgradeImage("Nothing"), "");
    EXPECT_EQ(s.skills->GetBaseAttackDamage(), 10.0f);
    EXPECT_EQ(s.skills->GetBaseMaxHealth(), 100.0f);
}

TEST(SkillDraw, ARepeatedNameIsOfferedOnceAndWarned) {
    SceneRecipe recipe;
    recipe.skills = SevenSkills(1);
    // Makes Damage the eighth entry. With a draw size of 10, an accepted duplicate would show up
    // as an eighth offer, so exactly seven means it was ignored.
    recipe.skills.push_back(recipe.skills[0]);
    recipe.sceneSkillNumber = 10;
    SkillScene s = BuildSkillScene(recipe);
    EXPECT_EQ(s.engine->GetLog().CountCaptured(
                  "Skill 'Damage' is listed twice; the later entry is ignored"),
              1);
    EXPECT_EQ(s.DrawAndDiscard().size(), 7u);
}

TEST(SkillDraw, AnUnknownSkillChangesNothing) {
    SkillScene s = BuildSkillScene();
    s.skills->CallUpgradeFunction("Fireball");
    EXPECT_TRUE(s.engine->GetLog().Contains("Unknown skill 'Fireball'"));
    EXPECT_EQ(s.hero->charStats.damage, 10.0f);
    // A misspelt name must not use up a take of any real skill, so all counts still stand at the
    // default 3.
    for (const auto& [name, count] : s.skills->skillDict) {
        EXPECT_EQ(count, 3) << name;
    }
}

// What three takes of one skill do, read after each take.
struct UpgradeCase {
    const char* skill;
    // Takes the scene as an argument because the test builds a new one for each case. Two cases
    // may share a skill and read different places, as the Damage ones do.
    std::function<float(SkillScene&)> read;
    float after1;
    float after2;
    float after3;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so a failing case is shown
// by its skill name instead of as raw bytes. It has to stay in the same namespace as UpgradeCase.
void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.skill;
}

class UpgradeSteps : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeSteps, EachTakeAddsTheSameStep) {
    const UpgradeCase& c = GetParam();
    SkillScene s = BuildSkillScene();
    // Just under the maximum of 100, so the very first Heal goes over it. Healing that stopped at
    // the maximum would fail the expected 105, 115 and 125.
    s.hero->charStats.currentHealth = 95.0f;
    const float expected[] = {c.after1, c.after2, c.after3};
    for (float want : expected) {
        s.skills->CallUpgradeFunction(c.skill);
        // The tolerance allows for rounding, since steps such as 0.1 have no exact float value.
        EXPECT_NEAR(c.read(s), want, 1e-4f);
    }
    // The default recipe gives three takes, and the loop has used them all.
    EXPECT_EQ(s.skills->skillDict.at(c.skill), 0);
}

// The expected values follow from the default recipe: damage 10 grows by 1, maximum health 100 by
// 10 and attack speed 1.0 by 0.1. The pistol's counts grow by whole shots, front and multiple from
// 1 and diagonal from 0.
INSTANTIATE_TEST_SUITE_P(
    Skills, UpgradeSteps,
    ::testing::Values(
        UpgradeCase{"Damage", [](SkillScene& s) { return s.hero->charStats.damage; }, 11.0f, 12.0f,
                    13.0f},
        // The copy the shots take their damage from follows.
        UpgradeCase{"Damage", [](SkillScene& s) { return s.battle->charStats.damage; }, 11.0f,
                    12.0f, 13.0f},
        UpgradeCase{"MaxHealth", [](SkillScene& s) { return s.hero->charStats.maxHealth; }, 110.0f,
                    120.0f, 130.0f},
        UpgradeCase{"Heal", [](SkillScene& s) { return s.hero->charStats.currentHealth; }, 105.0f,
                    115.0f, 125.0f},
        UpgradeCase{"Speed", [](SkillScene& s) { return s.animator->GetFloat("AttackSpeed"); },
                    1.1f, 1.2f, 1.3f},
        UpgradeCase{"Front",
                    [](SkillScene& s) { return static_cast<float>(s.pistol->frontArrowShot); },
                    2.0f, 3.0f, 4.0f},
        UpgradeCase{"Diagonal",
                    [](SkillScene& s) { return static_cast<float>(s.pistol->diagonalShot); }, 1.0f,
                    2.0f, 3.0f},
        UpgradeCase{"Multi",
                    [](SkillScene& s) { return static_cast<float>(s.pistol->multipleShot); }, 2.0f,
                    3.0f, 4.0f}));

// Steps are a tenth of the run's starting value, whatever else changed the stat since.
TEST(Upgrades, DamageStepsOnTheStartingDamageNotTheCurrentOne) {
    SkillScene s = BuildSkillScene();
    // Four times the starting 10. The step remains 1, giving 41; a tenth of the current damage
    // would give 44.
    s.hero->SetCharAttackDamage(40.0f);
    s.skills->CallUpgradeFunction("Damage");
    EXPECT_FLOAT_EQ(s.hero->charStats.damage, 41.0f);
}

TEST(Upgrades, MaxHealthLeavesHealthAndShowsTheNewMaximum) {
    SkillScene s = BuildSkillScene();
    s.hero->charStats.currentHealth = 60.0f;
    s.skills->CallUpgradeFunction("MaxHealth");
    EXPECT_FLOAT_EQ(s.hero->charStats.maxHealth, 110.0f);
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 60.0f);
    // Health did not change, yet the bar must be redrawn because its share drops from 60/100 to
    // 60/110, about 0.545.
    EXPECT_NEAR(s.healthFill->fillAmount, 60.0f / 110.0f, 1e-5f);
    EXPECT_EQ(s.healthCount->text, "60");
}

TEST(Upgrades, HealAboveTheMaximumShowsAFullBarAndTheTrueNumber) {
    SkillScene s = BuildSkillScene();
    s.hero->charStats.currentHealth = 95.0f;
    s.skills->CallUpgradeFunction("Heal");
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 105.0f);
    EXPECT_FLOAT_EQ(s.hero->charStats.maxHealth, 100.0f);
    // 105 out of 100 would be 1.05, but the fraction shown stops at 1.0 while the label keeps the
    // real 105.
    EXPECT_FLOAT_EQ(s.healthFill->FillFraction(), 1.0f);
    EXPECT_EQ(s.healthCount->text, "105");
}

TEST(Upgrades, VolleySkillsWidenTheFiring) {
    SkillScene s = BuildSkillScene();
    // Mixes the three kinds to show that they add up separately: front 1 + 2 = 3, diagonal 0 + 2 =
    // 2, multiple 1 + 1 = 2.
    for (const char* skill : {"Front", "Front", "Diagonal", "Diagonal", "Multi"}) {
        s.skills->CallUpgradeFunction(skill);
    }
    EXPECT_EQ(s.pistol->frontArrowShot, 3);
    EXPECT_EQ(s.pistol->diagonalShot, 2);
    EXPECT_EQ(s.pistol->multipleShot, 2);
}

TEST(Upgrades, AWeaponOtherThanThePistolIsReportedAndTheCountStillFalls) {
    SkillScene s = BuildSkillScene();
    // Only the battle's link is cut. The pistol object stays in the scene, so its count can still
    // be read and must remain at 1.
    s.battle->weapon = nullptr;
    s.skills->CallUpgradeFunction("Front");
    EXPECT_EQ(s.engine->GetLog().CountCaptured("The hero has no pistol to upgrade!!!!"), 1);
    EXPECT_EQ(s.pistol->frontArrowShot, 1);
    // The take is spent, 3 down to 2, even though nothing was upgraded.
    EXPECT_EQ(s.skills->skillDict.at("Front"), 2);
}

}  // namespace
