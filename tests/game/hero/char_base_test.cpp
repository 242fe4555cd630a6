/*
 * Tests the hero's life from set-up to death or victory within a ready-made scene. Damage enters
 * through GetDamage, directly or from a bullet, and its effects are read in the health, the
 * one-time rescue flag, the floating text and the bar. The battle component holds its own copy of
 * the stats, so several checks compare the two sides. Ending the run removes components, and those
 * tests run a frame before looking for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/floating_text.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/enemy_projectile.h"
#include "game/projectiles/projectile_spawner.h"
#include "tests/game/hero/hero_fixture.h"

namespace {

using engine::Vec3;
using herotest::HeroScene;
using herotest::SceneOptions;

// The placeholder makes a missing text fail as a readable mismatch instead of a null access.
std::string LatestDamageText(const game::CharBase& hero) {
    const game::FloatingText* text = hero.floatingTextScript.Get();
    return text != nullptr && text->floatingText ? text->floatingText->text : "<none>";
}

struct HitCase {
    const char* name;
    float maxHealth;
    float currentHealth;
    bool secondChance;
    float hit;
    float healthAfter;
    bool secondChanceAfter;
    const char* shown;
    // The bar is refreshed before a dead hero's health is set to 0 (and then goes).
    const char* barText;
};

class HeroHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(HeroHit, TakesTheHitInFullSavingOnceAtOnePoint) {
    const HitCase& c = GetParam();
    HeroScene s;
    // The values are set after the scene has been built, so the bar still shows the old health
    // until the hit refreshes it.
    s.hero->charStats.maxHealth = c.maxHealth;
    s.hero->charStats.currentHealth = c.currentHealth;
    s.hero->isSecondChance = c.secondChance;

    s.hero->GetDamage(c.hit);

    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, c.healthAfter);
    EXPECT_EQ(s.hero->isSecondChance, c.secondChanceAfter);
    EXPECT_EQ(LatestDamageText(*s.hero), c.shown);
    const game::CharHBar* bar = s.hero->healthBarScript.Get();
    // Stops this test here if there is no bar, since the next line reads through the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->healtCount->text, c.barText);
    // Armour is held but never reduces a hit.
    EXPECT_FLOAT_EQ(s.hero->charStats.armor, 2.0f);
}

// A hit that leaves less than 3% of the maximum spends the chance. With a maximum of 20 that line
// is 0.6: 10 - 9.5 = 0.5 spends it, 10 - 9.3 = 0.7 does not. When a hit would kill, health stops
// at 1 and the text shows what was really lost, so 150 against 100 shows "-99". Texts are rounded,
// which is why 9.5 shows "-10" and a health of 0.5 shows "1".
INSTANTIATE_TEST_SUITE_P(
    Hits, HeroHit,
    ::testing::Values(
        HitCase{"LethalHitLeavesOnePoint", 100, 100, true, 150, 1, false, "-99", "1"},
        HitCase{"HitOfExactlyTheHealthIsLethal", 100, 40, true, 40, 1, false, "-39", "1"},
        HitCase{"LowHitSpendsTheChance", 100, 10, true, 8, 2, false, "-8", "2"},
        HitCase{"JustBelowThreeHundredthsSpends", 20, 10, true, 9.5f, 0.5f, false, "-10", "1"},
        HitCase{"JustAboveThreeHundredthsKeeps", 20, 10, true, 9.3f, 0.7f, true, "-9", "1"},
        HitCase{"PlainHitKeepsTheChance", 100, 100, true, 30, 70, true, "-30", "70"},
        HitCase{"WithoutTheChanceDeathStopsAtZero", 100, 10, false, 13, 0, false, "-13", "-3"}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

TEST(HeroSetup, TakesTheEquipmentTotalsAsTheyAreAndShowsTheBar) {
    HeroScene s(SceneOptions{.stats = {.attackDamage = 7.0f,
                                       .charachterHP = 55.0f,
                                       .characterDefense = 4.0f,
                                       .attackSpeed = 3.0f}});
    const game::CharStats& stats = s.hero->charStats;
    EXPECT_FLOAT_EQ(stats.damage, 7.0f);
    EXPECT_FLOAT_EQ(stats.maxHealth, 55.0f);
    EXPECT_FLOAT_EQ(stats.currentHealth, 55.0f);
    EXPECT_FLOAT_EQ(stats.armor, 4.0f);
    // The battle component has its own stats, so the total must have been handed on during set-up.
    EXPECT_FLOAT_EQ(s.battle->charStats.damage, 7.0f);
    EXPECT_EQ(s.hero->control.Get(), s.control);
    EXPECT_EQ(s.hero->battle.Get(), s.battle);
    const game::CharHBar* bar = s.hero->healthBarScript.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent.Get(), s.heroObject);
    // The bar floats one mover height above the hero.
    EXPECT_FLOAT_EQ(bar->heightOffset, 1.6f);
    EXPECT_EQ(bar->healtCount->text, "55");
    EXPECT_FLOAT_EQ(bar->barFiller->fillAmount, 1.0f);
}

TEST(HeroSetup, UpgradeSettersReachTheBattleCopyOnlyForDamage) {
    HeroScene s;
    // Damage is the one setter here that must also update the battle copy; the maximum there stays
    // at its initial 100.
    s.hero->SetCharAttackDamage(12.5f);
    s.hero->SetCharMaxHealth(110.0f);
    s.hero->SetCharCurrentHealth(125.0f);
    EXPECT_FLOAT_EQ(s.battle->charStats.damage, 12.5f);
    EXPECT_FLOAT_EQ(s.battle->charStats.maxHealth, 100.0f);
    const game::CharHBar* bar = s.hero->healthBarScript.Get();
    EXPECT_EQ(bar->healtCount->text, "100") << "the setters leave the bar alone";
    // The bar changes on this call, not in the setters. 125 of 110 would be more than full, so the
    // fill is held at 1.
    s.hero->SetNewHealth();
    // A heal above the maximum shows a full bar and the true number.
    EXPECT_EQ(bar->healtCount->text, "125");
    EXPECT_FLOAT_EQ(bar->barFiller->fillAmount, 1.0f);
}

TEST(HeroDeath, RunsOnceRemovesControlAndFiringAndFailsTheRun) {
    HeroScene s;
    // Taken before the hits, because these references are how the test sees that the objects have
    // gone.
    engine::Ref<game::CharControl> control = s.control;
    engine::Ref<game::CharBattle> battle = s.battle;
    engine::Ref<engine::GameObject> bar = s.hero->healthBar;
    s.hero->isSecondChance = false;

    s.hero->GetDamage(100.0f);
    // The second lethal hit lands before any frame has run, while the first death is still being
    // carried out; it must not show the fail panel again.
    s.hero->GetDamage(100.0f);
    s.Run(1);

    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 0.0f);
    EXPECT_EQ(s.failPanel->shown, 1);
    EXPECT_FALSE(control);
    EXPECT_FALSE(battle);
    EXPECT_FALSE(bar);
    // The body stays and later hits change nothing.
    s.hero->GetDamage(5.0f);
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 0.0f);
    EXPECT_EQ(s.failPanel->shown, 1);
    EXPECT_EQ(s.animator->GetCurrentAnimatorStateInfo(0).nameHash, engine::StringHash("Die"));
}

TEST(HeroDeath, WinEndsControlAndFiringButKeepsHealthAndBar) {
    HeroScene s;
    // Unlike death, winning removes the two components but leaves the bar object and the health as
    // they were.
    s.hero->Win();
    s.Run(1);
    EXPECT_EQ(s.heroObject->GetComponent<game::CharControl>(), nullptr);
    EXPECT_EQ(s.heroObject->GetComponent<game::CharBattle>(), nullptr);
    EXPECT_TRUE(s.hero->healthBar);
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 100.0f);
    // Removing the movement puts the animator back to idle.
    EXPECT_TRUE(s.animator->GetBool("isIdle"));
    EXPECT_FALSE(s.animator->GetBool("isRunning"));
    EXPECT_FALSE(s.animator->GetBool("isShooting"));
}

// Bullets flying through the hero: the hero's own pass, the enemy's hurt.
class HeroShotAt : public ::testing::Test {
protected:
    // Registers a bullet template and returns a spawner that refers to it by name, so the two name
    // strings must match.
    game::ProjectileSpawner* EnemySpawner() {
        s.E().Templates().Register("HeroTestEnemyBullet", [](engine::GameObject& root) {
            // A trigger without gravity flies straight on at its starting height instead of
            // bouncing off or dropping.
            root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
            root.AddComponent<engine::Rigidbody>()->useGravity = false;
            root.AddComponent<game::EnemyProjectile>();
        });
        engine::GameObject* go = s.E().CreateObject("EnemyGun");
        go->SetLayer(herotest::kEnemyLayer);
        auto* spawner = go->AddComponent<game::ProjectileSpawner>();
        spawner->projectileTemplate = "HeroTestEnemyBullet";
        return spawner;
    }

    void ShootThroughHero(game::ProjectileSpawner& spawner, int layer, float damage) {
        game::ProjectileBase* p = spawner.GetObjectFromPool();
        // An ASSERT in a helper leaves the helper alone; the calling test goes on and fails at its
        // own checks.
        ASSERT_NE(p, nullptr);
        // Set before the shot, since the layer decides whether the bullet passes the hero or hurts
        // it.
        p->GetGameObject().SetLayer(layer);
        // Starting 3 units to the side at speed 20, the bullet crosses x = 0 after 0.15 s; the 0.5
        // s run carries it well past.
        p->Shoot(Vec3(-3.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 20.0f, damage);
        s.RunSeconds(0.5f);
    }

    HeroScene s;
};

TEST_F(HeroShotAt, OwnLayerBulletPassesAndEnemyBulletDealsItsDamage) {
    // Fired with the same damage as the enemy's shot below, so the layer and spawner make the
    // difference and not the strength.
    ShootThroughHero(*s.spawner, herotest::kHeroLayer, 30.0f);
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 100.0f);

    ShootThroughHero(*EnemySpawner(), herotest::kEnemyLayer, 30.0f);
    // One hit although the bullet meets both the trigger volume and the mover.
    EXPECT_FLOAT_EQ(s.hero->charStats.currentHealth, 70.0f);
    EXPECT_EQ(LatestDamageText(*s.hero), "-30");
}

}  // namespace
