/*
 * Checks that the area-attack enemies start with the stats of their data entries. The fixture
 * registers the projectiles, bars and effects on a quiet engine; each test then registers the area
 * enemies from the shipped file or from a list of its own. Two of the tests instantiate the
 * enemies and compare their components with the entries, the third only asks which templates
 * exist.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/kit/area_attacks_file.h"
#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/projectile_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/enemies/enemy_base.h"

namespace {

using content::AreaAttackTemplates;
using AreaEnemy = content::AreaAttacksFile::AreaEnemy;

const char* const kNames[] = {AreaAttackTemplates::kFlyer, AreaAttackTemplates::kWretched,
                              AreaAttackTemplates::kMage, AreaAttackTemplates::kShaman};

// The result points into `list`, so it holds only while that vector is alive and unchanged; a name
// that is not there gives null.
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
    void ExpectStats(const std::string& name, const content::SoldierStats& want) {
        // A failed ASSERT leaves this helper only, so the caller's loop still goes on to the next
        // enemy; the streamed name tells which one failed.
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
    const std::vector<AreaEnemy> shipped = content::AreaAttacksFile::LoadDefault(e.GetLog());
    // The capture has run since the fixture's constructor, so a message logged by the shared
    // registrations fails this too.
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
        // Pairs the values with the names in reverse: i = 0 gives kShaman 101, 0.5, 20, 30 and
        // 1.5, i = 3 gives kFlyer 104, 2, 23, 33 and 6. Templates that took entries by position
        // instead of by name would show a neighbour's numbers.
        handed.push_back({kNames[3 - i], {100.0f + k, 0.5f * k, 20 + i, 30 + i, 1.5f * k}});
    }
    AreaAttackTemplates::Register(e, handed);
    for (const AreaEnemy& entry : handed) {
        ExpectStats(entry.name, entry.stats);
    }
}

TEST_F(AreaEnemyStats, AnEnemyWithoutStatsIsNotRegistered) {
    // Only the mage has an entry. The shell must be registered all the same, although the shaman
    // itself is not.
    AreaAttackTemplates::Register(e, {{AreaAttackTemplates::kMage, {45.0f, 15.0f, 7, 5, 0.0f}}});
    EXPECT_TRUE(e.Templates().Has(AreaAttackTemplates::kMage));
    EXPECT_TRUE(e.Templates().Has(AreaAttackTemplates::kShamanShell));
    EXPECT_FALSE(e.Templates().Has(AreaAttackTemplates::kFlyer));
    EXPECT_FALSE(e.Templates().Has(AreaAttackTemplates::kShaman));
}

}  // namespace
