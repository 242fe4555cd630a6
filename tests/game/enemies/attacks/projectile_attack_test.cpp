/*
 * Checks which projectiles each enemy attack fires: their direction, speed, timing and count. A
 * test arms one stationary enemy, writes the point to aim at straight into lastTargetPos, calls
 * Attack by hand and reads the bullets back from the scene. The hero's own position therefore
 * plays no part in the expected directions. For attacks spread over time, the bullets have to be
 * collected after each frame, because a shot is stamped with the time at which it is first
 * noticed.
 */
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/enemies/attacks/single_projectile.h"
#include "game/enemies/attacks/triple_projectile.h"
#include "game/enemies/attacks/turret_projectile.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/projectiles/projectile_base.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec3;

namespace {

// Degrees of a direction from +z about the up axis, positive towards +x.
float Heading(const Vec3& v) {
    // 57.29578 is degrees per radian. Height is ignored: (1, 5, 1) still gives 45.
    return std::atan2(v.x, v.z) * 57.29578f;
}

// The time is when NewShots first saw the bullet, so it can trail the firing by up to the frames
// run between two calls.
struct Shot {
    double time;
    Vec3 direction;
};

class ProjectileAttack : public EnemyWorld {
protected:
    template <typename Attack>
    Attack* Arm(AttackKind kind) {
        game::EnemyBase* enemy = AddEnemy({.position = Vec3(0.0f, 0.0f, 6.0f),
                                           .damage = 4.0f,
                                           .movement = MovementKind::None,
                                           .attack = kind});
        // One frame passes before the attack is wired and used, so that the enemy has entered the
        // running scene.
        RunFrames(1);
        auto* attack = enemy->GetGameObject().GetComponent<Attack>();
        // No movement is passed, so nothing but the test itself orders an attack.
        attack->Setup(hero, enemy, nullptr);
        return attack;
    }

    // Fire point of the armed enemy: 1 up and 0.8 ahead of (0, 0, 6).
    static Vec3 Muzzle() { return Vec3(0.0f, 1.0f, 6.8f); }

    // Projectiles shot since the last call, in firing order.
    std::vector<Shot> NewShots() {
        std::vector<Shot> out;
        for (game::ProjectileBase* p : Projectiles()) {
            // insert reports true just for a pointer not yet in the set, which lets through
            // bullets that no earlier call returned.
            if (seen.insert(p).second) {
                out.push_back({e->GetTime().time, p->projectileDirection});
            }
        }
        return out;
    }

    std::set<game::ProjectileBase*> seen;
};

TEST_F(ProjectileAttack, SingleAimsTheWholeOffsetToTheLockedPoint) {
    auto* attack = Arm<game::SingleProjectile>(AttackKind::Single);
    attack->lastTargetPos = Muzzle() + Vec3(5.0f, 1.0f, 0.0f);
    attack->Attack();

    const std::vector<game::ProjectileBase*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    game::ProjectileBase* p = shots[0];
    // The direction keeps the full offset, not a unit vector, while the speed checked below stays
    // 15 whatever the distance.
    EXPECT_EQ(p->projectileDirection, Vec3(5.0f, 1.0f, 0.0f));
    const Vec3 v = p->rBody->velocity;
    EXPECT_NEAR(glm::length(v), 15.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(Vec3(5.0f, 1.0f, 0.0f))), 1.0f, 1e-6f);
    EXPECT_EQ(p->GetTransform().Position(), Muzzle());
    EXPECT_EQ(p->damage, 4.0f);
    EXPECT_EQ(p->GetGameObject().Layer(), kEnemyLayer);
}

TEST_F(ProjectileAttack, TripleFiresStraightThenFifteenDegreesToEachSide) {
    auto* attack = Arm<game::TripleProjectile>(AttackKind::Triple);
    attack->lastTargetPos = Muzzle() + Vec3(0.0f, 0.0f, 4.0f);
    attack->Attack();

    const std::vector<Shot> shots = NewShots();
    ASSERT_EQ(shots.size(), 3u);
    const float expected[] = {0.0f, -15.0f, 15.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Heading(shots[i].direction), expected[i], 1e-3f) << "shot " << i;
        // Turning the offset about the up axis keeps its length, so the side shots also carry the
        // 4 units.
        EXPECT_NEAR(glm::length(shots[i].direction), 4.0f, 1e-4f);
    }
    for (game::ProjectileBase* p : Projectiles()) {
        EXPECT_NEAR(glm::length(p->rBody->velocity), 10.0f, 1e-4f);
    }
}

TEST_F(ProjectileAttack, TurretSweepsFiveShotsAndASecondAttackSweepsAlongside) {
    auto* attack = Arm<game::TurretProjectile>(AttackKind::Turret);
    attack->lastTargetPos = Muzzle() + Vec3(0.0f, 0.0f, 5.0f);
    const double start = e->GetTime().time;

    std::vector<Shot> shots;
    // The first shot leaves inside Attack itself, so it is collected before any frame runs.
    attack->Attack();
    for (const Shot& s : NewShots()) {
        shots.push_back(s);
    }
    bool secondStarted = false;
    while (e->GetTime().time < start + 3.0) {
        RunFrames(1);
        // The second sweep starts on the first frame at or after 1 s, while the first still has
        // its shots at 1.2 and 1.6 s to fire.
        if (!secondStarted && e->GetTime().time >= start + 1.0) {
            secondStarted = true;
            attack->Attack();
        }
        for (const Shot& s : NewShots()) {
            shots.push_back(s);
        }
    }

    // The first sweep at 0, 0.4, ..., 1.6 s, the second 1 s later, each from +24 to -24.
    struct Expected {
        double time;
        float heading;
    };
    // Both sweeps merged by time. The second one's shots are those at 1.0, 1.4, 1.8, 2.2 and 2.6
    // s; each sweep turns 12 degrees per shot.
    const Expected expected[] = {{0.0, 24.0f},  {0.4, 12.0f}, {0.8, 0.0f},   {1.0, 24.0f},
                                 {1.2, -12.0f}, {1.4, 12.0f}, {1.6, -24.0f}, {1.8, 0.0f},
                                 {2.2, -12.0f}, {2.6, -24.0f}};
    ASSERT_EQ(shots.size(), std::size(expected));
    for (size_t i = 0; i < shots.size(); ++i) {
        // One and a half frames, 0.025 s, absorb the rounding of each shot to a frame.
        EXPECT_NEAR(shots[i].time - start, expected[i].time, 1.5 * kFrame) << "shot " << i;
        EXPECT_NEAR(Heading(shots[i].direction), expected[i].heading, 1e-3f) << "shot " << i;
        EXPECT_NEAR(glm::length(shots[i].direction), 5.0f, 1e-4f) << "shot " << i;
    }
}

TEST_F(ProjectileAttack, MissingWiringIsReportedOnceAndFiresNothing) {
    auto* attack = Arm<game::SingleProjectile>(AttackKind::Single);
    // Cleared after Arm, so the gap is met by Attack and not during setup.
    attack->projectileSpawner = nullptr;
    attack->Attack();
    attack->Attack();
    EXPECT_TRUE(Projectiles().empty());
    int warnings = 0;
    for (const engine::LogEntry& line : e->GetLog().Captured()) {
        // Matches part of the line, so the rest of the message may change freely.
        warnings += line.text.find("has no projectileSpawner") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
