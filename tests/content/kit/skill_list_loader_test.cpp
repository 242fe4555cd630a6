/*
 * Checks that a JSON skill list becomes usable upgrade entries, and that what is wrong with it is
 * reported with its place and reason. Load starts from a path, while Parse takes the text and a
 * file name that opens its reports; both return what could be kept and put complaints into the
 * caller's errors vector. The tests go from the shipped list, through small handwritten lists and
 * a table of bad entries, to a broken file, a missing file and draw sizes out of range.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/kit/skill_list_loader.h"
#include "game/skills/attack_damage_upgrade.h"
#include "game/skills/multi_shot_upgrade.h"

namespace {

using content::SkillList;
using content::SkillListLoader;

// Matches by substring, so a test pins down the telling part of a report and leaves the rest of
// its wording free. An empty list gives false.
bool AnyContains(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors) {
        if (e.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Joins the reports one per line for failure messages, so a failed check shows what the loader
// complained about.
std::string Dump(const std::vector<std::string>& errors) {
    std::string out;
    for (const std::string& e : errors) {
        out += e + "\n";
    }
    return out;
}

TEST(SkillListLoader, TheShippedListHasTheSevenSkillsOnceEachAndADrawOfThree) {
    std::vector<std::string> errors;
    const SkillList list = SkillListLoader::Load(SkillListLoader::DefaultPath(), errors);
    EXPECT_TRUE(errors.empty()) << Dump(errors);
    EXPECT_EQ(list.sceneSkillNumber, 3);
    // Stops the test here on a wrong size, because the set sizes below prove uniqueness only
    // against a list of exactly seven.
    ASSERT_EQ(list.skills.size(), 7u);
    std::set<std::string> names;
    std::set<std::string> kinds;
    for (const game::UpgadeNamePair& pair : list.skills) {
        names.insert(pair.name);
        // Must stay ahead of the typeid line, which dereferences the pointer to get at the
        // object's dynamic type.
        ASSERT_NE(pair.upgrade, nullptr) << pair.name;
        // Two entries sharing an upgrade class collapse into one element, so a copied entry with a
        // new name but the old upgrade leaves six kinds, not seven.
        kinds.insert(typeid(*pair.upgrade).name());
        // Stricter than the loader, which accepts a count of 0: a shipped skill has to be
        // obtainable at least once.
        EXPECT_GE(pair.count, 1) << pair.name;
        EXPECT_TRUE(pair.skillImage.starts_with("skill_")) << pair.name;
        // Every card says what its skill does.
        EXPECT_FALSE(pair.description.empty()) << pair.name;
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(kinds.size(), 7u);
}

TEST(SkillListLoader, EachEntryGetsItsOwnUpgradeOfTheNamedKind) {
    std::vector<std::string> errors;
    // The first entry has no description and the second has a count of 0, the lowest allowed;
    // neither may cause a report.
    const SkillList list = SkillListLoader::Parse(R"({"sceneSkillNumber": 2, "skills": [
        {"name": "A", "upgrade": "AttackDamageUpgrade", "count": 1, "skillImage": "skill_a"},
        {"name": "B", "upgrade": "MultiShotUpgrade", "count": 0, "skillImage": "skill_b",
         "description": "+1 arrow"}]})",
                                                  "test.json", errors);
    EXPECT_TRUE(errors.empty()) << Dump(errors);
    EXPECT_EQ(list.sceneSkillNumber, 2);
    ASSERT_EQ(list.skills.size(), 2u);
    // The casts check the concrete class behind each pointer and, with the fixed indexes, that
    // entries keep the order of the file.
    EXPECT_NE(dynamic_cast<game::AttackDamageUpgrade*>(list.skills[0].upgrade.get()), nullptr);
    EXPECT_NE(dynamic_cast<game::MultiShotUpgrade*>(list.skills[1].upgrade.get()), nullptr);
    EXPECT_EQ(list.skills[1].count, 0);
    EXPECT_EQ(list.skills[1].skillImage, "skill_b");
    // The line under the name is optional.
    EXPECT_EQ(list.skills[0].description, "");
    EXPECT_EQ(list.skills[1].description, "+1 arrow");
}

// One row of the table: a label, the raw JSON text of a single entry without surrounding commas,
// and the fragments to look for.
struct BadEntry {
    const char* what;
    const char* entry;
    // Fragments the report must carry: where and why.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadEntry. It makes a failing case print its label.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.what;
}

class SkillListBadEntry : public ::testing::TestWithParam<BadEntry> {};

// The bad entry sits between two good ones; it alone is left out.
TEST_P(SkillListBadEntry, IsLeftOutAndReportedWithFileEntryAndReason) {
    // The entry is spliced in as the second of three, which is why the expected fragments say
    // skills[1]. The commas around it belong to this frame. The first entry's name, Good, is also
    // what the repeated name case collides with.
    const std::string text =
        std::string(R"({"sceneSkillNumber": 3, "skills": [)") +
        R"({"name": "Good", "upgrade": "FrontShotUpgrade", "count": 2, "skillImage": "skill_front"},)" +
        GetParam().entry +
        R"(,{"name": "Also Good", "upgrade": "AttackSpeedUpgrade", "count": 2, "skillImage": "skill_speed"}]})";
    std::vector<std::string> errors;
    const SkillList list = SkillListLoader::Parse(text, "skills.json", errors);
    // Two survivors named Good and Also Good show that the bad entry is gone and that reading went
    // on after it.
    ASSERT_EQ(list.skills.size(), 2u) << Dump(errors);
    EXPECT_EQ(list.skills[0].name, "Good");
    EXPECT_EQ(list.skills[1].name, "Also Good");
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_TRUE(e.starts_with("skills.json")) << e;
    }
    // Each fragment may sit in a different report: the missing count case expects one about
    // skills[1].count and one saying that 'Heal' was left out.
    for (const std::string& fragment : GetParam().expected) {
        EXPECT_TRUE(AnyContains(errors, fragment)) << "missing '" << fragment << "' in\n"
                                                   << Dump(errors);
    }
}

// Wrong or missing types are expected under the field's path, such as skills[1].count, while bad
// values are expected under the entry's index and name. The count 2000000000 still fits a 32-bit
// int, so that case tests the 0..1000 limit and not number overflow. In the two-line description
// the raw string keeps the backslash and n, and the JSON parser turns them into a real line break.
INSTANTIATE_TEST_SUITE_P(
    Entries, SkillListBadEntry,
    ::testing::Values(
        BadEntry{
            "unknown upgrade",
            R"({"name": "Fire", "upgrade": "FireUpgrade", "count": 1, "skillImage": "skill_fire"})",
            {"skills[1] 'Fire'", "unknown upgrade 'FireUpgrade'", "AttackDamageUpgrade"}},
        BadEntry{
            "missing count",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "skillImage": "skill_heal"})",
            {"skills[1].count", "missing", "skills[1] 'Heal': left out"}},
        BadEntry{
            "negative count",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "count": -2, "skillImage": "skill_heal"})",
            {"skills[1] 'Heal'", "count -2 must be within 0..1000"}},
        BadEntry{
            "huge count",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "count": 2000000000, "skillImage": "skill_heal"})",
            {"skills[1] 'Heal'", "count 2000000000 must be within 0..1000"}},
        BadEntry{
            "misspelt key",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "count": 1, "skillImage": "skill_heal", "descripton": "x"})",
            {"skills[1] 'Heal'", "unknown key 'descripton'"}},
        BadEntry{
            "description not a text",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "count": 1, "skillImage": "skill_heal", "description": 5})",
            {"skills[1].description"}},
        BadEntry{
            "count not a number",
            R"({"name": "Heal", "upgrade": "CurrentHealthUpgrade", "count": "three", "skillImage": "skill_heal"})",
            {"skills[1].count"}},
        BadEntry{
            "repeated name",
            R"({"name": "Good", "upgrade": "MultiShotUpgrade", "count": 1, "skillImage": "skill_multi"})",
            {"skills[1] 'Good'", "already taken"}},
        BadEntry{"empty picture",
                 R"({"name": "Odd", "upgrade": "MultiShotUpgrade", "count": 1, "skillImage": ""})",
                 {"skills[1] 'Odd'", "skillImage is empty"}},
        BadEntry{
            "description not a text",
            R"({"name": "Odd", "upgrade": "MultiShotUpgrade", "count": 1, "skillImage": "skill_multi", "description": 10})",
            {"skills[1].description", "skills[1] 'Odd': left out"}},
        BadEntry{
            "description of two lines",
            R"({"name": "Odd", "upgrade": "MultiShotUpgrade", "count": 1, "skillImage": "skill_multi", "description": "one\ntwo"})",
            {"skills[1] 'Odd'", "one line"}},
        BadEntry{"not an object", R"("MultiShotUpgrade")", {"skills[1]", "is not an object"}}));

// The text ends inside the skills array, so it is not valid JSON and no entry can be kept. Only
// the first report is checked for the file name.
TEST(SkillListLoader, ABrokenFileOffersNothingAndSaysWhy) {
    std::vector<std::string> errors;
    const SkillList list = SkillListLoader::Parse("{\"skills\": [", "skills.json", errors);
    EXPECT_TRUE(list.skills.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.front().starts_with("skills.json")) << errors.front();
}

TEST(SkillListLoader, AMissingFileIsNamed) {
    std::vector<std::string> errors;
    const SkillList list = SkillListLoader::Load("/nonexistent/skills.json", errors);
    EXPECT_TRUE(list.skills.empty());
    // Exactly one report: an unreadable file must not also be reported as broken JSON.
    ASSERT_EQ(errors.size(), 1u);
    // The report opens with the bare file name, as Parse's reports do, and gives the full path
    // afterwards.
    EXPECT_TRUE(AnyContains(errors, "skills.json: cannot be read at '/nonexistent/skills.json'"))
        << Dump(errors);
}

// Tries 0, just under the lower limit of 1, and a number far above 1000. Both fall back to 3
// instead of being clamped to the nearest limit.
TEST(SkillListLoader, ADrawSizeOutsideItsRangeKeepsThree) {
    // Kept as text because the same characters go into the JSON and into the expected message.
    for (const char* number : {"0", "2000000000"}) {
        SCOPED_TRACE(number);
        std::vector<std::string> errors;
        const SkillList list = SkillListLoader::Parse(
            std::string(R"({"sceneSkillNumber": )") + number + R"(, "skills": []})", "skills.json",
            errors);
        EXPECT_EQ(list.sceneSkillNumber, 3);
        // Looks for this report among any others, so the test does not depend on what an empty
        // skills array adds.
        EXPECT_TRUE(AnyContains(
            errors, std::string("sceneSkillNumber ") + number + " must be within 1..1000"))
            << Dump(errors);
    }
}

}  // namespace
