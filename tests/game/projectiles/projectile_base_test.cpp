/*
 * Checks a projectile's flight from Shoot to its single end by stepping the engine through
 * simulated seconds and reading back the bullet's state. Fire takes a bullet from a spawner's pool
 * and shoots it, Record collects the ends of its flight, and Run advances time by spans chosen to
 * stop just before or just after an expected event. A flight ends on a five-second timer or on
 * contact with something of another side, and a pooled bullet must then lie inactive in the pool
 * exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/projectiles/enemy_projectile.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"
#include "projectile_test_scene.h"

namespace game::testing {
namespace {

using engine::Vec3;

// ---- straight flight -------------------------------------------------------------------------

struct ShotCase {
    const char* name;
    // Passed to Shoot as it is, not necessarily of unit length: (3, 0, 4) has length 5, so at
    // speed 20 it gives 20 * (0.6, 0, 0.8) = (12, 0, 16).
    Vec3 direction;
    Vec3 velocity;  // expected, units per second
};

class ShotVelocity : public ProjectileScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotVelocity, FliesStraightAtSpeedAlongTheNormalisedDirection) {
    const ShotCase& c = GetParam();
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    const Vec3 from(1.0f, 0.5f, -2.0f);
    ProjectileBase* p = Fire(*spawner, from, c.direction);
    ASSERT_NE(p, nullptr);

    Run(1.0f);

    ExpectVecNear(p->rBody->velocity, c.velocity);
    // Fifty physics steps of 0.02 s make one second of flight.
    ExpectVecNear(p->GetTransform().Position(), from + c.velocity, 1e-3f);
    // The projectile keeps the direction as given, (3, 0, 4) and not (0.6, 0, 0.8); only the
    // velocity is built from the unit vector.
    ExpectVecNear(p->projectileDirection, c.direction);
    EXPECT_FLOAT_EQ(p->damage, 7.0f);
    // A direction of length 0.000005 counts as zero and gives no velocity, so that case has no
    // facing to compare.
    if (glm::length(c.velocity) > 0.0f) {
        ExpectVecNear(p->GetTransform().Forward(), glm::normalize(c.direction));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ShotVelocity,
    ::testing::Values(ShotCase{"AlongZ", Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 0.0f, 20.0f)},
                      ShotCase{"Slanted", Vec3(3.0f, 0.0f, 4.0f), Vec3(12.0f, 0.0f, 16.0f)},
                      ShotCase{"Upwards", Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 20.0f, 0.0f)},
                      ShotCase{"TooShortToMove", Vec3(0.0f, 0.0f, 0.000005f), Vec3(0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- lifetime --------------------------------------------------------------------------------

using ProjectileLifetime = ProjectileScene;

TEST_F(ProjectileLifetime, MeetingNothingReturnsAfterFiveSecondsWithoutExplosion) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f, kFlash);
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    // 4.9 s and then 0.2 s more bracket the five-second limit, so a timer that is too early or too
    // late fails on one side.
    Run(4.9f);
    EXPECT_EQ(ends.count, 0);
    EXPECT_TRUE(p->GetGameObject().ActiveSelf());

    Run(0.2f);
    EXPECT_EQ(ends.count, 1);
    EXPECT_NEAR(ends.time, 5.0, 2.0 * kFrame);
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 1u);
    ExpectVecNear(p->lastVelocityDirection, Vec3(0.0f, 0.0f, 1.0f));
    ExpectVecNear(p->rBody->velocity, Vec3(0.0f));
    // An effect was passed to Fire, yet running out of time does not show it; a contact does.
    EXPECT_EQ(Count(kFlash), 0);
}

TEST_F(ProjectileLifetime, PausedGameFreezesTheTimerAndTheFlight) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    Run(2.0f);
    // The ten seconds run at zero time scale are twice the lifetime, so a timer counting unscaled
    // time would end the flight there.
    engine.GetTime().timeScale = 0.0f;
    const Vec3 frozenAt = p->GetTransform().Position();
    Run(10.0f);
    EXPECT_EQ(ends.count, 0);
    ExpectVecNear(p->GetTransform().Position(), frozenAt);

    engine.GetTime().timeScale = 1.0f;
    // 2.0 s before the pause plus 2.9 s after it make 4.9 s of game time; the next 0.2 s crosses
    // the limit.
    Run(2.9f);
    EXPECT_EQ(ends.count, 0);
    Run(0.2f);
    EXPECT_EQ(ends.count, 1);
}

TEST_F(ProjectileLifetime, ShootingAgainInFlightRestartsTheTimer) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    Run(3.0f);
    // Shot again at 3 s. The first timer would have run out at 5 s, inside the next run, which
    // reaches 7.9 s; the new one is due at 8 s.
    p->Shoot(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 20.0f, 7.0f);
    Run(4.9f);
    EXPECT_EQ(ends.count, 0);
    Run(0.2f);
    EXPECT_EQ(ends.count, 1);
}

// ---- contacts --------------------------------------------------------------------------------

using ProjectileContact = ProjectileScene;

TEST_F(ProjectileContact, WallHitShowsTheExplosionBackAlongThePathForOneSecond) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(20.0f, 2.0f, 0.3f));
    // Slanted, so "back along the path" differs from "back from the wall".
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(3.0f, 0.0f, 4.0f), 20.0f, kFlash);
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    // At 16 units per second along z the wall is met within 0.19 s, and 0.3 s stops before the
    // one-second explosion has gone.
    Run(0.3f);

    ASSERT_EQ(ends.count, 1);
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 1u);
    const Vec3 path(0.6f, 0.0f, 0.8f);
    ExpectVecNear(p->lastVelocityDirection, path);
    ExpectVecNear(p->rBody->velocity, Vec3(0.0f));
    // Stopped at the wall, not beyond its far side.
    EXPECT_GE(ends.position.z, 3.0f - 0.15f - 0.1f - 1e-3f);
    // The wall spans z from 2.85 to 3.15, and the bullet's centre may lie at most 0.1 outside
    // either face.
    EXPECT_LE(ends.position.z, 3.0f + 0.15f + 0.1f);

    engine::GameObject* flash = FindLive(kFlash);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(Count(kFlash), 1);
    // The explosion sits 0.8 units back along the flight, an offset of (-0.48, 0, -0.64); measured
    // square to the wall it would be (0, 0, -0.8).
    ExpectVecNear(flash->GetTransform().Position(), ends.position - 0.8f * path);
    const engine::Quat rotation = flash->GetTransform().Rotation();
    // Unrotated whatever the flight direction: |w| = 1 is the identity, and the absolute value is
    // taken because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);

    const double shownAt = ends.time;
    // The bullet ended partway through the 0.3 s already run, so the wait is counted from the
    // recorded end: first to 0.95 s after it, then to 1.05 s, either side of the one-second
    // display.
    Run(static_cast<float>(shownAt + 0.95 - engine.GetTime().time));
    EXPECT_EQ(Count(kFlash), 1);
    Run(0.1f);
    EXPECT_EQ(Count(kFlash), 0);
}

enum class Obstacle {
    OwnLayerWall,
    OtherLayerWall,
    OtherLayerTrigger,
    MageAreaOfOtherLayer,
    OtherLayerSphereBody,
};

struct ContactCase {
    const char* name;
    Obstacle obstacle;
    bool endsFlight;
};

class ContactRule : public ProjectileScene, public ::testing::WithParamInterface<ContactCase> {
protected:
    // The thing in the bullet's path at z = 3, and the probe that proves the contact happened.
    ContactProbe* Place(Obstacle obstacle) {
        switch (obstacle) {
            case Obstacle::OwnLayerWall:
                return Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(4.0f, 2.0f, 0.3f), kHeroLayer)
                    ->GetComponent<ContactProbe>();
            case Obstacle::OtherLayerWall:
                return Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(4.0f, 2.0f, 0.3f))
                    ->GetComponent<ContactProbe>();
            case Obstacle::OtherLayerTrigger:
                return Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(4.0f, 2.0f, 0.3f), kEnemyLayer, true)
                    ->GetComponent<ContactProbe>();
            case Obstacle::MageAreaOfOtherLayer: {
                engine::GameObject* area =
                    Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(3.0f, 1.0f, 3.0f), kEnemyLayer, true);
                // Layer and trigger flag are those of OtherLayerTrigger, which does end a flight;
                // this component is what lets the bullet pass.
                area->AddComponent<MageAttackObject>();
                return area->GetComponent<ContactProbe>();
            }
            case Obstacle::OtherLayerSphereBody: {
                engine::GameObject* enemy = engine.CreateObject("Enemy");
                enemy->SetLayer(kEnemyLayer);
                enemy->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
                enemy->AddComponent<engine::SphereCollider>(0.5f);
                return enemy->AddComponent<ContactProbe>();
            }
        }
        return nullptr;
    }
};

TEST_P(ContactRule, OnlyBodiesOfAnotherSideEndTheFlight) {
    const ContactCase& c = GetParam();
    ProjectileSpawner* heroSpawner = MakeSpawner(Vec3(0.0f));
    ContactProbe* obstacleProbe = Place(c.obstacle);
    ASSERT_NE(obstacleProbe, nullptr);
    ProjectileBase* p = Fire(*heroSpawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f, kFlash);
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    Run(0.5f);

    // The contact did happen; what differs is whether the bullet cared.
    EXPECT_GE(obstacleProbe->entered, 1);
    EXPECT_EQ(ends.count, c.endsFlight ? 1 : 0);
    EXPECT_EQ(p->GetGameObject().ActiveSelf(), !c.endsFlight);
    EXPECT_EQ(Count(kFlash), c.endsFlight ? 1 : 0);
    if (!c.endsFlight) {
        // Half a second at 20 units per second reaches z = 10, well past the obstacle at 3, and
        // the contact must not have slowed the bullet.
        EXPECT_GT(p->GetTransform().Position().z, 9.0f);
        ExpectVecNear(p->rBody->velocity, Vec3(0.0f, 0.0f, 20.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ContactRule,
    ::testing::Values(ContactCase{"OwnLayerWall", Obstacle::OwnLayerWall, false},
                      ContactCase{"MageArea", Obstacle::MageAreaOfOtherLayer, false},
                      ContactCase{"OtherLayerWall", Obstacle::OtherLayerWall, true},
                      ContactCase{"OtherLayerTrigger", Obstacle::OtherLayerTrigger, true},
                      ContactCase{"EnemyBody", Obstacle::OtherLayerSphereBody, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileContact, CrossingProjectilesBothKeepFlying) {
    ProjectileSpawner* heroSpawner = MakeSpawner(Vec3(0.0f));
    ProjectileSpawner* enemySpawner = MakeSpawner(Vec3(0.0f));
    ProjectileBase* mine = Fire(*heroSpawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    // Six units apart and closing at 40 units per second, they meet near z = 3 after 0.15 s; by
    // 0.5 s they are at about z = 10 and z = -4.
    ProjectileBase* theirs = Fire(*enemySpawner, Vec3(0.0f, 0.0f, 6.0f), Vec3(0.0f, 0.0f, -1.0f),
                                  20.0f, {}, kEnemyLayer);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);

    Run(0.5f);

    // Proves that they touched instead of slipping past each other between steps, as the gap
    // closes by 0.8 units per step.
    EXPECT_GE(mine->GetGameObject().GetComponent<ContactProbe>()->entered, 1);
    EXPECT_TRUE(mine->GetGameObject().ActiveSelf());
    EXPECT_TRUE(theirs->GetGameObject().ActiveSelf());
    EXPECT_GT(mine->GetTransform().Position().z, 9.0f);
    EXPECT_LT(theirs->GetTransform().Position().z, -3.0f);
}

TEST_F(ProjectileContact, TwoContactsInOneStepEndThePooledFlightOnce) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    // Both inside the same 0.4 unit step of travel.
    Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(4.0f, 2.0f, 0.1f));
    // A trigger overlapping the solid wall: they span 2.95 to 3.05 and 3.0 to 3.1, so both kinds
    // of contact fall due together.
    Wall(Vec3(0.0f, 0.0f, 3.05f), Vec3(4.0f, 2.0f, 0.1f), kEnemyLayer, true);
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f, kFlash);
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    Run(0.3f);
    EXPECT_EQ(ends.count, 1);
    // Returned twice, it would sit in the idle store twice and be handed out twice.
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 1u);
    EXPECT_EQ(Count(kFlash), 1);

    // Longer than the five-second lifetime, so a timer left running after the hit would show up as
    // a second end.
    Run(6.0f);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 1u);
}

TEST_F(ProjectileContact, AFlightWithoutPoolStillEndsOnce) {
    // Nobody deactivates it, so a second wall and the timer both find it still active.
    ProjectileBase* p = engine.Instantiate(kBullet, Vec3(0.0f))->GetComponent<ProjectileBase>();
    ASSERT_NE(p, nullptr);
    p->GetGameObject().SetLayer(kHeroLayer);
    Wall(Vec3(0.0f, 0.0f, 3.0f), Vec3(4.0f, 2.0f, 0.1f));
    Wall(Vec3(0.0f, 0.0f, 3.05f), Vec3(4.0f, 2.0f, 0.1f));
    FlightEnds ends;
    Record(*p, ends);
    p->Shoot(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f, 7.0f, kFlash);

    Run(0.3f);
    // Both walls were touched, so the single end is the projectile's own doing and not the result
    // of a pool switching it off.
    EXPECT_EQ(p->GetGameObject().GetComponent<ContactProbe>()->entered, 2);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(Count(kFlash), 1);
    ExpectVecNear(p->lastVelocityDirection, Vec3(0.0f, 0.0f, 1.0f));

    Run(6.0f);
    EXPECT_EQ(ends.count, 1);
}

struct WallCase {
    const char* name;
    float startZ;  // phase of the bullet against the step grid
    float speed;
};

class NoTunnelling : public ProjectileScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(NoTunnelling, ThinWallStopsAFastBullet) {
    const WallCase& c = GetParam();
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    // The wall spans z from 4.85 to 5.15. At 20 units per second a step covers 0.4 units, so from
    // z = 0 the centre would jump from 4.8 to 5.2 and never be inside it; the other starting
    // points shift where the steps fall.
    Wall(Vec3(0.0f, 0.0f, 5.0f), Vec3(4.0f, 2.0f, 0.3f));
    ProjectileBase* p =
        Fire(*spawner, Vec3(0.0f, 0.0f, c.startZ), Vec3(0.0f, 0.0f, 1.0f), c.speed, kFlash);
    ASSERT_NE(p, nullptr);
    FlightEnds ends;
    Record(*p, ends);

    Run(1.0f);

    // One second is well inside the five-second lifetime, so an end seen here comes from a contact
    // and not from the timer.
    EXPECT_EQ(ends.count, 1);
    EXPECT_LE(ends.position.z, 5.0f + 0.15f + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Phases, NoTunnelling,
                         ::testing::Values(WallCase{"Phase0", 0.0f, 20.0f},
                                           WallCase{"Phase1", 0.13f, 20.0f},
                                           WallCase{"Phase2", 0.27f, 20.0f},
                                           WallCase{"Phase3", 0.39f, 20.0f},
                                           WallCase{"TwiceTheGameSpeed", 0.21f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileContact, TemplateWithoutRigidbodyGetsOneWithoutGravity) {
    engine.Templates().Register("BareBullet", [](engine::GameObject& root) {
        root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
        root.AddComponent<EnemyProjectile>();
    });
    ProjectileBase* p = engine.Instantiate("BareBullet")->GetComponent<ProjectileBase>();
    ASSERT_NE(p, nullptr);
    // No frame has run yet, so the missing Rigidbody must have been added while the template was
    // being instantiated.
    ASSERT_TRUE(p->rBody);
    EXPECT_FALSE(p->rBody->useGravity);
    EXPECT_TRUE(engine.GetLog().Contains("has no Rigidbody"));
    p->Shoot(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f, 1.0f);
    Run(1.0f);
    ExpectVecNear(p->GetTransform().Position(), Vec3(10.0f, 0.0f, 0.0f), 1e-3f);
}

}  // namespace
}  // namespace game::testing
