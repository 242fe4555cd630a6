#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/projectile_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/enemies/enemy_base.h"

namespace {

using content::AreaAttackTemplates;
using AreaEnemy = content::AreaAttackTemplates::AreaEnemy;

const char* const kNames[] = {AreaAttackTemplates::kFlyer, AreaAttackTemplates::kWretched,
                              AreaAttackTemplates::kMage, AreaAttackTemplates::kShaman};

const AreaEnemy* Find(const std::vector<AreaEnemy>& list, const std::string& name) {
    for (const AreaEnemy& entry : list) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

class AreaEnemyStats : public ::testing::Test {
protected:
    AreaEnemyStats() {
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        content::ProjectileTemplates::Register(e);
        content::RegisterBarTemplates(e);
        content::EnemyTemplates::RegisterEffects(e);
    }

    // The stats an instantiated enemy starts with; fails the test when it gives no enemy.
    void ExpectStats(const std::string& name, const content::EnemyBuilder::Stats& want) {
        engine::GameObject* root = e.Instantiate(name);
        ASSERT_NE(root, nullptr) << name;
        auto* enemy = root->GetComponent<game::EnemyBase>();
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_EQ(enemy->enemyStats.maxHealth, want.maxHealth) << name;
        EXPECT_EQ(enemy->enemyStats.currentHealth, want.maxHealth) << name;
        EXPECT_EQ(enemy->enemyStats.damage, want.damage) << name;
        EXPECT_EQ(enemy->killReward.gold, want.gold) << name;
        EXPECT_EQ(enemy->killReward.exp, want.exp) << name;
        EXPECT_EQ(enemy->enemyCollisionDamage, want.collisionDamage) << name;
        e.Destroy(root);
    }

    engine::Engine e;
};

TEST_F(AreaEnemyStats, TheShippedFileHoldsAllFourAndTheTemplatesCarryItsValues) {
    const std::vector<AreaEnemy> shipped = AreaAttackTemplates::LoadDefault(e.GetLog());
    EXPECT_TRUE(e.GetLog().Captured().empty());
    ASSERT_EQ(shipped.size(), 4u);
    AreaAttackTemplates::Register(e);
    for (const char* name : kNames) {
        const AreaEnemy* entry = Find(shipped, name);
        ASSERT_NE(entry, nullptr) << name;
        ExpectStats(name, entry->stats);
    }
}

// Values no template could hold by chance: each enemy must take its own entry's, not a
// neighbour's and not numbers of its own.
TEST_F(AreaEnemyStats, EachEnemyTakesTheValuesItIsHanded) {
    std::vector<AreaEnemy> handed;
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i + 1);
        handed.push_back({kNames[3 - i], {100.0f + k, 0.5f * k, 20 + i, 30 + i, 1.5f * k}});
    }
    AreaAttackTemplates::Register(e, handed);
    for (const AreaEnemy& entry : handed) {
        ExpectStats(entry.name, entry.stats);
    }
}

TEST_F(AreaEnemyStats, AnEnemyWithoutStatsIsNotRegistered) {
    AreaAttackTemplates::Register(e, {{AreaAttackTemplates::kMage, {45.0f, 15.0f, 7, 5, 0.0f}}});
    EXPECT_TRUE(e.Templates().Has(AreaAttackTemplates::kMage));
    EXPECT_TRUE(e.Templates().Has(AreaAttackTemplates::kShamanShell));
    EXPECT_FALSE(e.Templates().Has(AreaAttackTemplates::kFlyer));
    EXPECT_FALSE(e.Templates().Has(AreaAttackTemplates::kShaman));
}

// A well-formed list, spoiled one way per case.
constexpr const char* kGoodList = R"({"enemies": [], "areaEnemies": [
    {"name": "LaserFlyer", "maxHealth": 40, "damage": 0.25, "gold": 6, "exp": 4, "collisionDamage": 0},
    {"name": "WretchedDasher", "maxHealth": 50, "damage": 12, "gold": 6, "exp": 4, "collisionDamage": 6},
    {"name": "AreaMage", "maxHealth": 45, "damage": 15, "gold": 7, "exp": 5, "collisionDamage": 0},
    {"name": "ArtilleryShaman", "maxHealth": 55, "damage": 14, "gold": 8, "exp": 5, "collisionDamage": 0}
]})";

struct BadList {
    const char* name;
    const char* from;  // replaced once in kGoodList; empty: the whole text is `to`
    const char* to;
    std::vector<std::string> errors;  // exactly these, in order
    size_t kept;                      // entries read despite them
};

class AreaEnemyList : public ::testing::TestWithParam<BadList> {};

TEST(AreaEnemyListGood, ReadsEveryValue) {
    std::vector<std::string> errors;
    const std::vector<AreaEnemy> list = AreaAttackTemplates::Parse(kGoodList, "x.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].name, AreaAttackTemplates::kWretched);
    EXPECT_EQ(list[1].stats.maxHealth, 50.0f);
    EXPECT_EQ(list[1].stats.damage, 12.0f);
    EXPECT_EQ(list[1].stats.gold, 6);
    EXPECT_EQ(list[1].stats.exp, 4);
    EXPECT_EQ(list[1].stats.collisionDamage, 6.0f);
    EXPECT_EQ(list[0].stats.damage, 0.25f);
}

TEST_P(AreaEnemyList, NamesTheFileTheEntryAndTheProblem) {
    const BadList& c = GetParam();
    std::string text = kGoodList;
    if (*c.from == '\0') {
        text = c.to;
    } else {
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
    }
    std::vector<std::string> errors;
    const std::vector<AreaEnemy> list = AreaAttackTemplates::Parse(text, "enemies.json", errors);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(list.size(), c.kept);
}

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
