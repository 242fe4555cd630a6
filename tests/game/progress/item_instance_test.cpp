/*
 * Checks that CalculateStats works out an item's stats from its asset's base values and its level,
 * and leaves the stored stats alone when there is no asset.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "game/progress/item_base.h"
#include "game/progress/item_instance.h"

namespace {

struct LevelCase {
    int upgCount;
    float damage, speed, armor, hp;
};

// GoogleTest finds this through the argument's namespace, so a failing case reads "level 3"
// instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.upgCount;
}

class ItemStats : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ItemStats, GrowWithTheLevelExceptAttackSpeedWhichShrinks) {
    game::ItemBase asset{"Sword"};
    asset.baseAttackDamage = 5.0f;
    asset.baseAttackSpeed = 1.2f;
    asset.baseArmor = 2.0f;
    asset.baseHp = 20.0f;
    game::ItemInstance item;
    item.itemBase = &asset;
    item.upgCount = GetParam().upgCount;
    item.CalculateStats();
    EXPECT_FLOAT_EQ(item.attackDamage, GetParam().damage);
    EXPECT_FLOAT_EQ(item.attackSpeed, GetParam().speed);
    EXPECT_FLOAT_EQ(item.armor, GetParam().armor);
    EXPECT_FLOAT_EQ(item.hp, GetParam().hp);
}

// At level 3, damage 5 becomes 15, armor 2 becomes 6 and hp 20 becomes 60, while speed 1.2 is
// divided by 3 to 0.4.
INSTANTIATE_TEST_SUITE_P(Levels, ItemStats,
                         ::testing::Values(LevelCase{1, 5.0f, 1.2f, 2.0f, 20.0f},
                                           LevelCase{3, 15.0f, 0.4f, 6.0f, 60.0f}));

TEST(ItemInstance, WithoutAnAssetKeepsItsStoredStats) {
    game::ItemInstance item;
    item.attackDamage = 7.0f;
    item.upgCount = 2;
    item.CalculateStats();
    EXPECT_EQ(item.attackDamage, 7.0f);
}

}  // namespace
