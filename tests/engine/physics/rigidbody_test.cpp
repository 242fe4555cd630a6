/*
 * Checks how bodies move under the engine's fixed steps: sweeping through thin walls, falling
 * under constant gravity, answering the force modes, resting on a floor and meeting movers. Each
 * test builds objects with the fixture's helpers, gives them a velocity or a force, runs Steps and
 * compares positions, velocities or contact logs. A log must be attached before the steps whose
 * events it is to hold. The expected numbers rest on a step of 0.02 s, so a speed of 20 covers 0.4
 * per step.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {};

// Poses at step ends can miss a wall once speed times step exceeds thickness plus the projectile's
// diameter: GameSpeed moves 0.4 against 0.5, ThinWall 0.4 against 0.12, Faster 1.2 against 0.05.
struct TunnelCase {
    const char* name;
    float radius;
    float speed;
    float thickness;
};

class TunnellingTest : public RigidbodyTest, public ::testing::WithParamInterface<TunnelCase> {};

// Each lane starts its projectile at another point of the step, so that for the thin cases no
// pose at the end of a step lies inside the wall.
TEST_P(TunnellingTest, FastProjectileMeetsAThinWallWhereverItsStepsFall) {
    const TunnelCase& c = GetParam();
    constexpr int kLanes = 10;
    const float stepLength = c.speed * kStep;
    std::vector<GameObject*> shots;
    for (int lane = 0; lane < kLanes; ++lane) {
        // Lanes lie 10 apart while the walls are 2 deep, so no projectile can touch a neighbour's
        // wall and add events to its log.
        const float z = 10.0f * static_cast<float>(lane);
        Box("Wall", Vec3(0.0f, 0.0f, z), Vec3(c.thickness, 2.0f, 2.0f));
        // Starts shift back by a tenth of a step's travel per lane: at speed 20 they run from -2.0
        // to -2.36, and an eleventh lane would only repeat the phase of lane 0.
        const float start = -2.0f - stepLength * (static_cast<float>(lane) / kLanes);
        shots.push_back(
            Projectile("Shot", Vec3(start, 0.0f, z), Vec3(c.speed, 0.0f, 0.0f), c.radius));
        // The log has to be in place before the first step; the later Log call on the same object
        // reads what it gathered.
        Log(shots.back());
    }

    // Covers at least 6 units. The farthest start is lane 9 of Faster at -3.08, which five steps
    // of 1.2 carry to 2.92, past the check at 2.
    Steps(static_cast<int>(std::ceil(6.0f / stepLength)));

    for (int lane = 0; lane < kLanes; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_GT(shots[static_cast<size_t>(lane)]->GetTransform().Position().x, 2.0f);
        EXPECT_EQ(Log(shots[static_cast<size_t>(lane)]).events,
                  (std::vector<std::string>{"enter:Wall", "exit:Wall"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TunnellingTest,
                         ::testing::Values(TunnelCase{"GameSpeed", 0.1f, 20.0f, 0.3f},
                                           TunnelCase{"ThinWall", 0.05f, 20.0f, 0.02f},
                                           TunnelCase{"Faster", 0.02f, 60.0f, 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Height after 2 s is 2 + 8.81 * 2 - 9.81 * 4 / 2 = 0. Updating the velocity first and then moving
// by it would land about 0.2 lower (9.81 * 0.02 * 2 / 2), far outside the tolerance of 0.01.
TEST_F(RigidbodyTest, BallisticShellLandsWhereItWasAimed) {
    GameObject* shell = Projectile("Shell", Vec3(0.0f, 2.0f, 0.0f), Vec3(2.0f, 8.81f, 1.5f));
    auto* body = shell->GetComponent<engine::Rigidbody>();
    body->useGravity = true;

    Steps(100);  // 2 s

    const Vec3 p = shell->GetTransform().Position();
    // On the aim point (4, 0, 3): well within one step's travel (0.22 down, 0.05 across), as
    // the steps follow constant gravity exactly.
    EXPECT_NEAR(p.y, 0.0f, 0.01f);
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 5.0f, 0.01f);
    EXPECT_NEAR(p.x, 4.0f, 0.01f);
    EXPECT_NEAR(body->velocity.y, 8.81f - 2.0f * 9.81f, 1e-3f);
    EXPECT_NEAR(body->velocity.x, 2.0f, 1e-6f);
}

TEST_F(RigidbodyTest, FliesStraightWithoutGravityAndStandsWhenKinematic) {
    GameObject* shot = Projectile("Shot", Vec3(0.0f), Vec3(0.0f, 0.0f, 20.0f));
    GameObject* held = Projectile("Held", Vec3(5.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 20.0f));
    // Velocity and gravity would both move this body if it were not kinematic, so the exact
    // comparison at the end rules out either one leaking through.
    held->GetComponent<engine::Rigidbody>()->isKinematic = true;
    held->GetComponent<engine::Rigidbody>()->useGravity = true;

    Steps(50);

    EXPECT_NEAR(shot->GetTransform().Position().z, 20.0f, 1e-3f);
    EXPECT_NEAR(shot->GetTransform().Position().y, 0.0f, 1e-6f);
    EXPECT_EQ(held->GetTransform().Position(), Vec3(5.0f, 0.0f, 0.0f));
}

struct ForceCase {
    const char* name;
    engine::ForceMode mode;
    float force;
    float speedAtOnce;     // right after AddForce
    float speedAfterStep;  // after one step
};

class AddForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// With mass 5 and a step of 0.02 s, Impulse gives 20 / 5 = 4 at once, Force gives 50 / 5 * 0.02 =
// 0.2 after the step, and Acceleration skips the mass: 50 * 0.02 = 1.
TEST_P(AddForceTest, ModesScaleByMassAndTime) {
    const ForceCase& c = GetParam();
    GameObject* go = Projectile("Body", Vec3(0.0f), Vec3(0.0f));
    auto* body = go->GetComponent<engine::Rigidbody>();
    body->mass = 5.0f;

    body->AddForce(Vec3(0.0f, 0.0f, c.force), c.mode);
    EXPECT_NEAR(body->velocity.z, c.speedAtOnce, 1e-6f);
    Steps(1);
    EXPECT_NEAR(body->velocity.z, c.speedAfterStep, 1e-5f);
    // A second step without a new AddForce must add nothing: a pending force acts for one step and
    // is then dropped.
    Steps(1);
    EXPECT_NEAR(body->velocity.z, c.speedAfterStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AddForceTest,
    ::testing::Values(ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, 20, 20, 20},
                      ForceCase{"Impulse", engine::ForceMode::Impulse, 20, 4, 4},
                      ForceCase{"Force", engine::ForceMode::Force, 50, 0, 0.2f},
                      ForceCase{"Acceleration", engine::ForceMode::Acceleration, 50, 0, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, SolidBallFallsOntoTheFloorAndRests) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject* ball = Object("Ball", Vec3(0.0f, 3.0f, 0.0f));
    auto* body = ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>(0.5f);
    body->velocity = Vec3(1.0f, 0.0f, 0.0f);

    Steps(100);

    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 2e-3f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f);  // sliding on, no friction
    EXPECT_NEAR(ball->GetTransform().Position().x, 2.0f, 1e-2f);
}

TEST_F(RigidbodyTest, PlacingABodyBetweenStepsDoesNotSweepThePlacement) {
    GameObject* wall = Box("Wall", Vec3(0.0f), Vec3(0.3f, 2.0f, 2.0f));
    GameObject* shot = Projectile("Shot", Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    ContactLog& wallLog = Log(wall);
    Steps(2);
    // The line from about -4.96 to 5 crosses the wall at x = 0. The next sweep must start from the
    // new position, or the wall would log a contact that never took place.
    shot->GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));  // as a pool places a shot
    Steps(5);
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_NEAR(shot->GetTransform().Position().x, 5.0f + 5.0f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, ProjectileMeetsAMoverAndBothHear) {
    GameObject* hero = Mover("Hero", Vec3(5.0f, 0.0f, 0.0f));
    GameObject* shot = Projectile("Shot", Vec3(0.0f, 1.0f, 0.0f), Vec3(20.0f, 0.0f, 0.0f));
    ContactLog& heroLog = Log(hero);
    ContactLog& shotLog = Log(shot);
    Steps(30);
    EXPECT_EQ(heroLog.events, (std::vector<std::string>{"enter:Shot", "exit:Shot"}));
    EXPECT_EQ(shotLog.events, (std::vector<std::string>{"enter:Hero", "exit:Hero"}));
}

}  // namespace
}  // namespace physics_test
