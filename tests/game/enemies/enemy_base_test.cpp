/*
 * Exercises the enemy's core life: taking hits, being pushed, flashing, hurting the hero by
 * contact, beaming to a spawn point, losing its weapons and dying. Most hits are delivered by
 * calling OnTriggerEnter directly with a parked bullet, so their effects can be read at once,
 * without a physics step. Tests run one frame after adding an enemy and before using it. Removal
 * of a dead enemy shows up a frame later, which is why its state can still be read right after the
 * fatal hit.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/enemies/attacks/single_projectile.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/walking.h"
#include "game/hero/char_base.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/floating_text.h"
#include "game/projectiles/projectile_base.h"
#include "game/run/world_manager.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec3;

namespace {

// Counts entries instead of testing for presence, so an enemy registered twice gives 2 and fails a
// check for 1.
int Registrations(game::WorldManager& world, game::EnemyBase* enemy) {
    int n = 0;
    for (const auto& ref : world.GetEnemyList()) {
        n += ref.Get() == enemy ? 1 : 0;
    }
    return n;
}

class EnemyCore : public EnemyWorld {
protected:
    // A projectile of `layer` entering the enemy's contact, parked out of everyone's way.
    void Hit(game::EnemyBase* enemy, float damage, const Vec3& direction = Vec3(0.0f, 0.0f, 1.0f),
             int layer = kHeroLayer) {
        // Launched without a direction 500 up, so it cannot touch anything on its own; the
        // direction the enemy reads is written afterwards.
        game::ProjectileBase* bullet = Shoot(layer, Vec3(0.0f, 500.0f, 0.0f), Vec3(0.0f), damage);
        bullet->projectileDirection = direction;
        // The parked bullet is switched off before its collider is handed over, so the single call
        // below is the one contact it makes.
        bullet->GetGameObject().SetActive(false);
        enemy->OnTriggerEnter(*bullet->GetGameObject().GetComponent<engine::SphereCollider>());
    }

    float HeroHealth() const { return hero->charStats.currentHealth; }

    // Moves the enemy's body into the hero, who stands at the origin.
    void Bump(game::EnemyBase* enemy) {
        // The radii are 0.5 and 0.4, so the bodies touch at a distance of 0.9. Starting at 1.3
        // leaves a gap of 0.4, and the move of 0.8 is sure to close it. Resetting the position
        // makes each bump start from outside.
        enemy->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 1.3f));
        enemy->enemyController->Move(Vec3(0.0f, 0.0f, -0.8f));
    }

    engine::Color Colour(game::EnemyBase* enemy) const { return BodyOf(enemy)->GetMaterialColor(); }
};

// With 5 health left, a hit of 8 must show "-8" and not "-5", while the health stops at 0 instead
// of going to -3.
TEST_F(EnemyCore, AnOverkillShowsTheWholeDamageEmptiesTheBarAndDiesOnce) {
    game::EnemyBase* enemy = AddEnemy({.health = 5.0f, .maxHealth = 10.0f});
    RunFrames(1);
    game::EnemyHBAr* bar = enemy->healthBarScript.Get();
    ASSERT_NE(bar, nullptr);
    // Held as a reference taken before the death, so the test can see later that the bar object
    // went away together with the enemy.
    engine::Ref<engine::GameObject> barObject = enemy->healthBar;
    engine::FeedbackPlayer* haptic =
        enemy->hapticFeedbackObject->GetComponent<engine::FeedbackPlayer>();

    Hit(enemy, 8.0f);
    ASSERT_TRUE(enemy->floatingTextScript);
    EXPECT_EQ(enemy->floatingTextScript->floatingText->text, "-8");
    EXPECT_EQ(bar->barFiller->fillAmount, 0.0f);
    EXPECT_EQ(enemy->enemyStats.currentHealth, 0.0f);
    EXPECT_EQ(room->deaths, 1);
    EXPECT_EQ(haptic->PlayCount(), 1);
    // The death is booked at once: the enemy leaves both the world's list and the room's list
    // within the call, before its object is gone.
    EXPECT_EQ(Registrations(*world, enemy), 0);
    EXPECT_TRUE(room->enemyList->empty());

    // A second projectile in the same frame finds a dead enemy.
    game::FloatingText* firstText = enemy->floatingTextScript.Get();
    Hit(enemy, 8.0f);
    // An unchanged text object shows that the second hit was dropped before any damage text was
    // made.
    EXPECT_EQ(enemy->floatingTextScript.Get(), firstText);
    EXPECT_EQ(room->deaths, 1);

    // The raw pointer must not be used after the next frame; the reference turns false once the
    // enemy is destroyed.
    engine::Ref<game::EnemyBase> gone = enemy;
    RunFrames(1);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(barObject);
    EXPECT_NE(e->ActiveScene().Find(kDeathBurst), nullptr);
}

// One hit and the shift expected from it. The push is 0.4 long along the normalised direction,
// with the height then dropped.
struct PushCase {
    const char* name;
    Vec3 direction;
    // Whether the enemy gets a feedback object; without one it takes the hit but is not pushed.
    bool feedback;
    Vec3 moved;
};

class EnemyPushBack : public EnemyCore, public ::testing::WithParamInterface<PushCase> {};

TEST_P(EnemyPushBack, MovesAlongTheGroundPartOfTheWholeDirection) {
    const PushCase& c = GetParam();
    const Vec3 start(2.0f, 0.0f, 6.0f);
    game::EnemyBase* enemy = AddEnemy(
        {.position = start, .health = 100.0f, .maxHealth = 100.0f, .feedback = c.feedback});
    RunFrames(1);
    // The hit takes 1 of 100 health, so the enemy survives and its position stays meaningful.
    Hit(enemy, 1.0f, c.direction);
    const Vec3 moved = enemy->GetTransform().Position() - start;
    // A zero direction must not be normalised blindly: the resulting NaN would fail these
    // comparisons.
    EXPECT_NEAR(moved.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(moved.y, c.moved.y, 1e-5f);
    EXPECT_NEAR(moved.z, c.moved.z, 1e-5f);
    // The push must leave the mover in the state it was found in, here enabled; a later test
    // covers the disabled case.
    EXPECT_TRUE(enemy->enemyController->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    PushBacks, EnemyPushBack,
    ::testing::Values(PushCase{"Flat", Vec3(3.0f, 0.0f, 4.0f), true, Vec3(0.24f, 0.0f, 0.32f)},
                      PushCase{"StraightUp", Vec3(0.0f, 1.0f, 0.0f), true, Vec3(0.0f)},
                      // The height counts in the length, so a slanted hit pushes less.
                      PushCase{"Slanted", Vec3(3.0f, 5.0f, 4.0f), true,
                               Vec3(1.2f / std::sqrt(50.0f), 0.0f, 1.6f / std::sqrt(50.0f))},
                      PushCase{"NoDirection", Vec3(0.0f), true, Vec3(0.0f)},
                      PushCase{"WithoutFeedbackObject", Vec3(3.0f, 0.0f, 4.0f), false, Vec3(0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyCore, HitsAgainstAWallNeverPushTheBodyThroughIt) {
    // A wall 0.1 beyond the body's side: twenty hits from the hero's side cannot carry the
    // enemy past it, and it keeps its height.
    const Vec3 start(0.0f, 0.0f, 6.0f);
    game::EnemyBase* enemy = AddEnemy({.position = start, .health = 1000.0f, .maxHealth = 1000.0f});
    RunFrames(1);
    const float radius = enemy->enemyController->radius;
    const float wallFace = start.z + radius + 0.1f;
    // The wall is 1 deep, so a centre half a unit behind wallFace puts its near side on it: 6 +
    // 0.5 + 0.1 = 6.6.
    AddWall(Vec3(0.0f, 1.0f, wallFace + 0.5f), Vec3(10.0f, 2.0f, 1.0f));
    // Unhindered, twenty pushes of 0.4 would carry the enemy 8 units, far beyond the wall.
    for (int i = 0; i < 20; ++i) {
        Hit(enemy, 1.0f, Vec3(0.0f, 0.0f, 1.0f));
    }
    const Vec3 at = enemy->GetTransform().Position();
    EXPECT_LT(at.z + radius, wallFace + 1e-3f);
    // It must still have used the free gap, so a push that is simply cancelled near a wall fails
    // here.
    EXPECT_GT(at.z, start.z);
    EXPECT_NEAR(at.y, start.y, 1e-4f);

    // Pushed along the wall it slides freely.
    const Vec3 before = enemy->GetTransform().Position();
    Hit(enemy, 1.0f, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(enemy->GetTransform().Position().x - before.x, 0.4f, 1e-4f);
}

TEST_F(EnemyCore, ABodyWithoutAWorkingMoverIsStillPushed) {
    const Vec3 start(2.0f, 0.0f, 6.0f);
    game::EnemyBase* enemy = AddEnemy({.position = start, .health = 100.0f, .maxHealth = 100.0f});
    RunFrames(1);
    // With the mover off, the push has to reach the transform another way, and must not switch the
    // mover on to do so.
    enemy->enemyController->SetEnabled(false);
    Hit(enemy, 1.0f, Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(enemy->GetTransform().Position().z, start.z - 0.4f, 1e-5f);
    EXPECT_FALSE(enemy->enemyController->Enabled());
}

TEST_F(EnemyCore, BodyContactHurtsTheHeroAtMostOnceEveryThreeSeconds) {
    game::EnemyBase* enemy = AddEnemy({.collisionDamage = 5.0f});
    RunFrames(1);
    const float full = HeroHealth();

    Bump(enemy);
    EXPECT_EQ(HeroHealth(), full - 5.0f);
    RunSeconds(1.0f);
    Bump(enemy);
    EXPECT_EQ(HeroHealth(), full - 5.0f);
    // Together with the second before, 3.05 s have passed since the first contact, just over the
    // limit. The blocked contact in between must not restart the wait.
    RunSeconds(2.05f);
    Bump(enemy);
    EXPECT_EQ(HeroHealth(), full - 10.0f);
}

TEST_F(EnemyCore, ABeamKeepsTheOneBarAndDoesNotSetTheBehavioursUpAgain) {
    game::EnemyBase* enemy = AddEnemy({});
    // The only spawn point, which makes the landing place certain.
    engine::GameObject* point = AddSpawnPoint(Vec3(-4.0f, 0.0f, 9.0f));
    RunFrames(1);
    enemy->Activate();
    auto* movement = enemy->GetGameObject().GetComponent<CountingMovement>();
    auto* attack = enemy->GetGameObject().GetComponent<RecordingAttack>();
    // Setup has run once by now, although both a frame and an explicit Activate have gone by; the
    // beam must not add to it.
    ASSERT_EQ(movement->setups, 1);
    ASSERT_EQ(attack->setups, 1);
    engine::GameObject* bar = enemy->healthBar.Get();
    ASSERT_NE(bar, nullptr);

    world->enemyBeamHandler(enemy);
    // While away, the enemy is hidden from the player and from the world: the bar is off and the
    // registration is gone.
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(Registrations(*world, enemy), 0);
    RunSeconds(0.6f);

    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy->GetTransform().Position(), point->GetTransform().Position());
    EXPECT_EQ(enemy->healthBar.Get(), bar);
    EXPECT_TRUE(bar->ActiveSelf());
    // The same pointer alone would not reveal a second bar left behind in the scene, so the bars
    // are counted as well.
    EXPECT_EQ(CountRoots<game::EnemyHBAr>(), 1);
    EXPECT_EQ(movement->setups, 1);
    EXPECT_EQ(attack->setups, 1);
    EXPECT_FALSE(movement->Enabled());
    EXPECT_FALSE(attack->Enabled());
    // Exactly one entry: the return has to register the enemy again, but not twice.
    EXPECT_EQ(Registrations(*world, enemy), 1);
}

TEST_F(EnemyCore, AfterUnArmNothingMovesOrShootsButHitsStillKill) {
    game::EnemyBase* enemy = AddEnemy({.health = 20.0f,
                                       .maxHealth = 20.0f,
                                       .movement = MovementKind::Walking,
                                       .attack = AttackKind::Single,
                                       .controller = IdleAttackController(1.0f, 0.6f)});
    RunFrames(1);
    enemy->Activate();
    RunSeconds(0.5f);
    // Taken away in mid-activity, after half a second of walking with a live attack.
    enemy->UnArm();
    RunFrames(1);
    EXPECT_FALSE(enemy->animator);
    EXPECT_FALSE(enemy->attackBase);
    EXPECT_FALSE(enemy->movementBase);

    const Vec3 frozen = enemy->GetTransform().Position();
    // Compared with a count taken here and not with zero, since shots may have been fired before
    // UnArm.
    const size_t shots = Projectiles().size();
    RunSeconds(6.0f);
    EXPECT_EQ(enemy->GetTransform().Position(), frozen);
    EXPECT_EQ(Projectiles().size(), shots);

    // 20 - 12 leaves 8, so the next 12 kills. The zero direction keeps the push out of it.
    Hit(enemy, 12.0f, Vec3(0.0f));
    EXPECT_EQ(enemy->enemyStats.currentHealth, 8.0f);
    Hit(enemy, 12.0f, Vec3(0.0f));
    EXPECT_EQ(room->deaths, 1);
}

TEST_F(EnemyCore, OnlyProjectilesOfAnotherLayerHurt) {
    game::EnemyBase* enemy = AddEnemy({.health = 50.0f, .maxHealth = 50.0f});
    RunFrames(1);

    // An enemy bullet flies through its own side.
    game::ProjectileBase* friendly =
        Shoot(kEnemyLayer, Vec3(0.0f, 1.0f, 3.0f), Vec3(0.0f, 0.0f, 1.0f), 7.0f, 10.0f);
    // At speed 10 the bullet covers about 8 units, from z = 3 through the enemy at 6 to about 11.
    // These shots cross the body by real physics, unlike those made with Hit.
    RunSeconds(0.8f);
    EXPECT_EQ(enemy->enemyStats.currentHealth, 50.0f);
    EXPECT_TRUE(friendly->GetGameObject().ActiveSelf());
    EXPECT_GT(friendly->GetTransform().Position().z, 8.0f);

    Shoot(kHeroLayer, Vec3(0.0f, 1.0f, 3.0f), Vec3(0.0f, 0.0f, 1.0f), 7.0f, 10.0f);
    RunSeconds(0.8f);
    EXPECT_EQ(enemy->enemyStats.currentHealth, 43.0f);

    // Anything else entering is reported and changes nothing.
    enemy->OnTriggerEnter(*hero->GetGameObject().GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(e->GetLog().CountCaptured("projectile script is missing!!!!"), 1);
    EXPECT_EQ(enemy->enemyStats.currentHealth, 43.0f);
}

TEST_F(EnemyCore, AHitFlashesWhiteForAFifteenthOfASecondOnTopOfTheOwnColour) {
    game::EnemyBase* enemy = AddEnemy({.health = 100.0f, .maxHealth = 100.0f});
    RunFrames(1);
    const engine::Color own = Colour(enemy);

    Hit(enemy, 1.0f);
    EXPECT_EQ(Colour(enemy), engine::Color::kWhite);
    // The two checks bracket the flash: still white at 0.1 s, over by 0.2 s.
    RunSeconds(0.1f);
    EXPECT_EQ(Colour(enemy), engine::Color::kWhite);
    RunSeconds(0.1f);
    EXPECT_EQ(Colour(enemy), own);
}

TEST_F(EnemyCore, OverlappingFlashesEndOnTheOwnColourNotOnWhite) {
    game::EnemyBase* enemy = AddEnemy({.health = 100.0f, .maxHealth = 100.0f});
    RunFrames(1);
    const engine::Color own = Colour(enemy);

    Hit(enemy, 1.0f);
    RunSeconds(0.1f);
    // This hit lands while the body is white. Taking the current colour as the one to restore
    // would leave the enemy white for good.
    Hit(enemy, 1.0f);
    // The second hit keeps the enemy white for its own 0.15 s...
    RunSeconds(0.1f);
    EXPECT_EQ(Colour(enemy), engine::Color::kWhite);
    // ...and then the colour from before the first hit comes back, for good.
    RunSeconds(0.1f);
    EXPECT_EQ(Colour(enemy), own);
    // Waits long past both flashes, so that a late restore cannot bring white back unnoticed.
    RunSeconds(1.0f);
    EXPECT_EQ(Colour(enemy), own);
}

TEST_F(EnemyCore, AFlashCutShortByABeamOrADeathLeavesTheOwnColour) {
    game::EnemyBase* beamed = AddEnemy({.health = 100.0f, .maxHealth = 100.0f});
    game::EnemyBase* killed = AddEnemy({.position = Vec3(3.0f, 0.0f, 6.0f)});
    AddSpawnPoint(Vec3(-4.0f, 0.0f, 9.0f));
    RunFrames(1);
    // Both enemies are built with the same body colour, so one sample serves for both.
    const engine::Color own = Colour(beamed);

    Hit(beamed, 1.0f);
    world->enemyBeamHandler(beamed);
    // Checked with no frame in between: the colour has to be restored by the beam itself, not by
    // the flash running out.
    EXPECT_EQ(Colour(beamed), own);
    RunSeconds(0.6f);
    ASSERT_TRUE(beamed->GetGameObject().ActiveSelf());
    EXPECT_EQ(Colour(beamed), own);

    Hit(killed, 1.0f);
    // The first hit leaves 9 of 10 health and starts the flash; this one kills in the middle of
    // it.
    Hit(killed, 50.0f);
    EXPECT_EQ(Colour(killed), own);
}

}  // namespace
