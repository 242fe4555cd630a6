/*
 * Checks how a spawner's pool makes, hands out, takes back and drops projectiles.
 * GetObjectFromPool reuses an idle projectile if there is one and otherwise clones the template;
 * the one taken is active, sits at the spawner and stays out until a flight started by Shoot ends
 * by contact or after five seconds. The tests tell reuse from cloning by comparing pointers, by
 * CountInactive for the idle store and by Count for the objects alive under a template's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/projectiles/enemy_projectile.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"
#include "projectile_test_scene.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Where the object was, and whether it was active, at each step of its life.
class LifeProbe : public engine::Component {
public:
    ONETHUMB_COMPONENT(LifeProbe)
    struct Entry {
        std::string step;
        Vec3 position;
        bool active;
    };
    std::vector<Entry> log;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }

private:
    void Note(const char* step) {
        log.push_back({step, GetTransform().Position(), GetGameObject().ActiveInHierarchy()});
    }
};

class SpawnerPool : public ProjectileScene {
protected:
    static constexpr const char* kProbed = "ProbedBullet";

    SpawnerPool() {
        engine.Templates().Register(kProbed, [](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
            root.AddComponent<engine::Rigidbody>()->useGravity = false;
            root.AddComponent<EnemyProjectile>();
            // Part of the template so that the log starts with the clone's own Awake, which a
            // probe added after the take would miss.
            root.AddComponent<LifeProbe>();
        });
    }
};

TEST_F(SpawnerPool, FirstTakeClonesAtTheOriginInactiveThenActivatesAtTheSpawner) {
    const Vec3 spawnerAt(3.0f, 1.0f, -2.0f);
    ProjectileSpawner* spawner = MakeSpawner(spawnerAt, kProbed);
    // Turned by 90 degrees so that inheriting the spawner's rotation would show: w would be about
    // 0.707 instead of the 1 checked below.
    spawner->GetTransform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    Run(0.1f);
    EXPECT_EQ(Count(kProbed), 0) << "nothing is made before the first take";

    ProjectileBase* p = spawner->GetObjectFromPool();
    ASSERT_NE(p, nullptr);

    const auto& log = p->GetGameObject().GetComponent<LifeProbe>()->log;
    // Built at the origin, switched off there, then switched on by the take.
    const std::vector<std::string> steps{"Awake", "Enable", "Disable", "Enable"};
    ASSERT_EQ(log.size(), steps.size());
    // Every step, the last Enable included, sees the origin and not the spawner at (3, 1, -2): the
    // take switches the object on first and places it afterwards, so OnEnable cannot rely on the
    // position.
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(log[i].step, steps[i]);
        ExpectVecNear(log[i].position, Vec3(0.0f));
    }
    EXPECT_FALSE(log[2].active);
    EXPECT_TRUE(p->GetGameObject().ActiveSelf());
    ExpectVecNear(p->GetTransform().Position(), spawnerAt);
    EXPECT_NEAR(std::abs(p->GetTransform().Rotation().w), 1.0f, 1e-5f);
    EXPECT_EQ(p->disableCallback.Count(), 1);
    EXPECT_EQ(Count(kProbed), 1);

    // Taken but never shot: it stays where it was placed and no timer sends it back.
    Run(6.0f);
    EXPECT_TRUE(p->GetGameObject().ActiveSelf());
    ExpectVecNear(p->GetTransform().Position(), spawnerAt);
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 0u);
}

TEST_F(SpawnerPool, SixtyReturnsKeepFiftyIdleAndDestroyTheRest) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    for (int i = 0; i < 60; ++i) {
        // Side by side on parallel paths and fired with no time between them, so all sixty run out
        // of time together.
        ASSERT_NE(
            Fire(*spawner, Vec3(0.5f * static_cast<float>(i), 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)),
            nullptr);
    }
    Run(1.0f);
    EXPECT_EQ(Count(kBullet), 60);

    // 5.2 s in total, past the lifetime: sixty come back, fifty are stored and the ten beyond the
    // cap are destroyed.
    Run(4.2f);
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 50u);
    EXPECT_EQ(Count(kBullet), 50);

    // The kept ones are reused before anything new is made.
    for (int i = 0; i < 50; ++i) {
        ProjectileBase* p = spawner->GetObjectFromPool();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(Count(kBullet), 50);
    // The idle store is empty now, so take 51 has to clone.
    ASSERT_NE(spawner->GetObjectFromPool(), nullptr);
    EXPECT_EQ(Count(kBullet), 51);
}

TEST_F(SpawnerPool, TakesTheMostRecentlyReturnedFirst) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    ProjectileBase* early = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    Run(0.5f);
    ProjectileBase* late = Fire(*spawner, Vec3(5.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    ASSERT_NE(early, late);
    // The first ends at 5.0 s and the second at 5.5 s, both before the clock reaches 6.0 s, so the
    // later shot is the last one returned.
    Run(5.5f);
    ASSERT_EQ(spawner->projectilePool->CountInactive(), 2u);

    EXPECT_EQ(spawner->GetObjectFromPool(), late);
    EXPECT_EQ(spawner->GetObjectFromPool(), early);
}

TEST_F(SpawnerPool, AReturnedProjectileIsTakenAndFliesAgain) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f, 0.0f, -1.0f));
    Wall(Vec3(0.0f, 0.0f, 2.0f), Vec3(4.0f, 2.0f, 0.3f));
    ProjectileBase* p = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 20.0f, kFlash);
    ASSERT_NE(p, nullptr);
    Run(0.3f);
    ASSERT_FALSE(p->GetGameObject().ActiveSelf());

    ProjectileBase* again = spawner->GetObjectFromPool();
    ASSERT_EQ(again, p);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    ExpectVecNear(again->GetTransform().Position(), Vec3(0.0f, 0.0f, -1.0f));
    FlightEnds ends;
    Record(*again, ends);
    // Away from the wall along -x: one second brings it to x = -20, and 1.0 + 4.2 = 5.2 s passes
    // the limit of this second flight.
    again->Shoot(Vec3(0.0f), Vec3(-1.0f, 0.0f, 0.0f), 20.0f, 3.0f);

    Run(1.0f);
    EXPECT_EQ(ends.count, 0);
    EXPECT_LT(again->GetTransform().Position().x, -15.0f);
    EXPECT_FLOAT_EQ(again->damage, 3.0f);
    Run(4.2f);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 1u);
}

TEST_F(SpawnerPool, ProjectilesGoWithTheirSpawner) {
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f));
    Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    Run(0.5f);
    ProjectileBase* inFlight = Fire(*spawner, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NE(inFlight, nullptr);
    Run(4.7f);  // the first is idle now, the second still flying
    ASSERT_EQ(spawner->projectilePool->CountInactive(), 1u);

    engine.Destroy(&spawner->GetGameObject());
    Run(kFrame);
    // At 5.2 s the idle one goes with the spawner, while the one in flight carries on.
    EXPECT_EQ(Count(kBullet), 1);

    Run(1.0f);
    // Its limit came at 5.5 s with no spawner left to return to, so it is destroyed instead of
    // being stored.
    EXPECT_EQ(Count(kBullet), 0);
}

struct WiringCase {
    const char* name;
    const char* projectileTemplate;
    const char* logged;
};

class SpawnerWiring : public ProjectileScene, public ::testing::WithParamInterface<WiringCase> {
protected:
    SpawnerWiring() {
        engine.Templates().Register("Pebble", [](engine::GameObject& root) {
            // A collider alone, with no ProjectileBase: the template exists but gives the pool
            // nothing it can hand out.
            root.AddComponent<engine::SphereCollider>(0.1f);
        });
    }
};

TEST_P(SpawnerWiring, BadTemplateGivesNoProjectileAndSaysWhy) {
    const WiringCase& c = GetParam();
    ProjectileSpawner* spawner = MakeSpawner(Vec3(0.0f), c.projectileTemplate);

    EXPECT_EQ(spawner->GetObjectFromPool(), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains(c.logged)) << c.logged;
    Run(kFrame);
    // A clone of Pebble made in the attempt must not stay in the scene; a frame runs before the
    // count, as after Destroy above.
    EXPECT_EQ(Count("Pebble"), 0);
    EXPECT_EQ(spawner->projectilePool->CountInactive(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, SpawnerWiring,
                         ::testing::Values(WiringCase{"Unset", "", "has no projectileTemplate"},
                                           WiringCase{"Unknown", "NoSuchBullet", "NoSuchBullet"},
                                           WiringCase{"NotAProjectile", "Pebble",
                                                      "carries no ProjectileBase"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
