/*
 * Checks how a JSON text of area enemies is parsed into entries and error messages. One test reads
 * the well-formed list; the parameterised one spoils that list, or swaps it for another text, and
 * compares the complete error list and the number of entries that survived. Since the messages are
 * matched word for word, a change to the parser's wording, order or indexes has to be carried into
 * the table.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/kit/area_attacks_file.h"

namespace {

using content::AreaAttacksFile;
using AreaEnemy = content::AreaAttacksFile::AreaEnemy;

// A well-formed list, spoiled one way per case.
constexpr const char* kGoodList = R"({"enemies": [], "areaEnemies": [
    {"name": "LaserFlyer", "maxHealth": 40, "damage": 0.25, "gold": 6, "exp": 4, "collisionDamage": 0},
    {"name": "WretchedDasher", "maxHealth": 50, "damage": 12, "gold": 6, "exp": 4, "collisionDamage": 6},
    {"name": "AreaMage", "maxHealth": 45, "damage": 15, "gold": 7, "exp": 5, "collisionDamage": 0},
    {"name": "ArtilleryShaman", "maxHealth": 55, "damage": 14, "gold": 8, "exp": 5, "collisionDamage": 0}
]})";

// One spoiled input with its expected outcome. The change is made on plain text, so `from` must be
// long enough to hit the intended entry first: "exp": 5 alone would hit AreaMage, which is why the
// ArtilleryShaman cases search for "gold": 8, "exp": 5.
struct BadList {
    const char* name;
    const char* from;  // replaced once in kGoodList; empty: the whole text is `to`
    const char* to;
    std::vector<std::string> errors;  // exactly these, in order
    size_t kept;                      // entries read despite them
};

// The table has a suite name of its own because GoogleTest does not let TEST and TEST_P share one
// suite, hence AreaEnemyListGood below.
class AreaEnemyList : public ::testing::TestWithParam<BadList> {};

TEST(AreaEnemyListGood, ReadsEveryValue) {
    std::vector<std::string> errors;
    const std::vector<AreaEnemy> list = AreaAttacksFile::Parse(kGoodList, "x.json", errors);
    // errors.front() is evaluated only when the check fails, that is, when there is an error to
    // print.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(list.size(), 4u);
    // Entries keep the order of the text, so index 1 is WretchedDasher, the one entry with a
    // non-zero value in every field.
    EXPECT_EQ(list[1].name, AreaAttacksFile::kWretched);
    EXPECT_EQ(list[1].stats.maxHealth, 50.0f);
    EXPECT_EQ(list[1].stats.damage, 12.0f);
    EXPECT_EQ(list[1].stats.gold, 6);
    EXPECT_EQ(list[1].stats.exp, 4);
    EXPECT_EQ(list[1].stats.collisionDamage, 6.0f);
    // 0.25 has an exact binary form, so plain equality works, and a parser that cut damage to a
    // whole number would give 0 here.
    EXPECT_EQ(list[0].stats.damage, 0.25f);
}

TEST_P(AreaEnemyList, NamesTheFileTheEntryAndTheProblem) {
    const BadList& c = GetParam();
    std::string text = kGoodList;
    // An empty `from` would be found at position 0 and only insert text, so it serves as the sign
    // to swap the whole input.
    if (*c.from == '\0') {
        text = c.to;
    } else {
        const size_t at = text.find(c.from);
        // Stops the case when the good list has changed and no longer holds the text to spoil.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
    }
    std::vector<std::string> errors;
    const std::vector<AreaEnemy> list = AreaAttacksFile::Parse(text, "enemies.json", errors);
    // Compares the whole list, so an extra follow-on message fails the case just like a missing
    // one.
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(list.size(), c.kept);
}

// Indexes count from 0 in the order of the good list, and messages about absent names come after
// those about entries. Renaming entry 3 to WretchedDasher, for example, clashes with entry 1 and
// leaves ArtilleryShaman absent: two messages, and 4 - 1 = 3 entries kept. MissingEnemy cuts the
// trailing comma too, so that the text stays valid JSON, while EntryNotAnObject leaves it in
// place. Case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaEnemyList,
    ::testing::Values(
        BadList{"NoList",
                "",
                R"({"enemies": []})",
                {"enemies.json: key 'areaEnemies' is missing; it holds the stats of LaserFlyer, "
                 "WretchedDasher, AreaMage or ArtilleryShaman"},
                0},
        BadList{"ListNotAnArray",
                "",
                R"({"areaEnemies": {"name": "AreaMage"}})",
                {"enemies.json: key 'areaEnemies' is an object, not an array"},
                0},
        BadList{
            "MissingEnemy",
            R"({"name": "AreaMage", "maxHealth": 45, "damage": 15, "gold": 7, "exp": 5, "collisionDamage": 0},)",
            "",
            {"enemies.json: areaEnemies: 'AreaMage' is missing"},
            3},
        BadList{"Duplicate",
                R"("name": "ArtilleryShaman")",
                R"("name": "WretchedDasher")",
                {"enemies.json: areaEnemies[3] 'WretchedDasher': 'WretchedDasher' is listed "
                 "already at areaEnemies[1]",
                 "enemies.json: areaEnemies: 'ArtilleryShaman' is missing"},
                3},
        BadList{"UnknownName",
                R"("name": "LaserFlyer")",
                R"("name": "LaserFlier")",
                {"enemies.json: areaEnemies[0] 'LaserFlier': 'LaserFlier' is none of LaserFlyer, "
                 "WretchedDasher, AreaMage or ArtilleryShaman",
                 "enemies.json: areaEnemies: 'LaserFlyer' is missing"},
                3},
        BadList{"NameNotText",
                R"("name": "AreaMage")",
                R"("name": 3)",
                {"enemies.json: areaEnemies[2]: 'name' must be a text",
                 "enemies.json: areaEnemies: 'AreaMage' is missing"},
                3},
        BadList{
            "EntryNotAnObject",
            R"({"name": "AreaMage", "maxHealth": 45, "damage": 15, "gold": 7, "exp": 5, "collisionDamage": 0})",
            "45",
            {"enemies.json: areaEnemies[2]: must be an object",
             "enemies.json: areaEnemies: 'AreaMage' is missing"},
            3},
        // A bad entry of one of the four is reported once, not also as missing.
        BadList{"MissingKey",
                R"("gold": 8, "exp": 5)",
                R"("gold": 8)",
                {"enemies.json: areaEnemies[3] 'ArtilleryShaman': key 'exp' is missing"},
                3},
        BadList{"MisspeltKey",
                R"("maxHealth": 40)",
                R"("maxHeath": 40)",
                {"enemies.json: areaEnemies[0] 'LaserFlyer': unknown key 'maxHeath'"},
                3},
        BadList{"DamageAsText",
                R"("damage": 15)",
                R"("damage": "15")",
                {"enemies.json: areaEnemies[2] 'AreaMage': 'damage' must be a number"},
                3},
        BadList{"GoldNotWhole",
                R"("gold": 7)",
                R"("gold": 7.5)",
                {"enemies.json: areaEnemies[2] 'AreaMage': 'gold' must be a whole number"},
                3},
        BadList{"NegativeDamage",
                R"("damage": 12)",
                R"("damage": -12)",
                {"enemies.json: areaEnemies[1] 'WretchedDasher': 'damage' must not be negative"},
                3},
        BadList{"NegativeExp",
                R"("gold": 8, "exp": 5)",
                R"("gold": 8, "exp": -1)",
                {"enemies.json: areaEnemies[3] 'ArtilleryShaman': 'exp' must not be negative"},
                3},
        BadList{"NegativeContactDamage",
                R"("collisionDamage": 6)",
                R"("collisionDamage": -6)",
                {"enemies.json: areaEnemies[1] 'WretchedDasher': 'collisionDamage' must not be "
                 "negative"},
                3},
        BadList{"NoHealth",
                R"("maxHealth": 45)",
                R"("maxHealth": 0)",
                {"enemies.json: areaEnemies[2] 'AreaMage': 'maxHealth' must be above 0"},
                3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
