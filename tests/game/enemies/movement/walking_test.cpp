/*
 * Tests an enemy that aims, attacks and then walks a straight leg to a new place. Some tests
 * activate the enemy and let frames drive the whole cycle, reading the recording attack's follow
 * starts as cycle markers. Others skip activation, hand the movement its controller and call the
 * leg search or the walking step directly. Walls are placed by arithmetic from the mover's size
 * and the leg length, so a change to either means working those positions out again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/walking.h"
#include "game/hero/char_base.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec3;

namespace {

// Degrees from +x on the ground plane, 0..180.
float DegreesFromX(const Vec3& v) {
    // Taking the absolute value folds -z onto +z, which suits the open box because its two side
    // walls mirror each other. The factor turns radians into degrees: (1, 0, -1) gives 45.
    return std::abs(std::atan2(v.z, v.x)) * 57.29578f;
}

class WalkingTest : public EnemyWorld {
protected:
    game::EnemyBase* AddWalker(const Vec3& position) {
        game::EnemyBase* enemy = AddEnemy({.position = position,
                                           .health = 100.0f,
                                           .maxHealth = 100.0f,
                                           .movement = MovementKind::Walking,
                                           .attack = AttackKind::Recording,
                                           .controller = IdleAttackController(1.0f, 0.6f)});
        walking = enemy->GetGameObject().GetComponent<game::Walking>();
        attack = enemy->GetGameObject().GetComponent<RecordingAttack>();
        return enemy;
    }

    // Walls whose inner faces stand 3 units from `centre` on -x, -z and +z; the side walls end
    // 1 unit past the centre towards +x, so only legs within atan(3 / 1) = 71.57 degrees of +x
    // get out. `closed` adds a fourth wall on +x.
    void Box(const Vec3& centre, bool closed) {
        // Centred 3.2 out and 0.4 thick, the wall has its inner face at 3.0. The 6.8 length runs
        // from -3.4 to 3.4 and so closes the corners.
        AddWall(centre + Vec3(-3.2f, 0.5f, 0.0f), Vec3(0.4f, 3.0f, 6.8f));
        // Open, a side wall is 4 long around -1 and spans -3 to +1; closed, it is 6.8 long around
        // 0 and meets the fourth wall.
        const float sideLength = closed ? 6.8f : 4.0f;
        const float sideX = closed ? 0.0f : -1.0f;
        AddWall(centre + Vec3(sideX, 0.5f, 3.2f), Vec3(sideLength, 3.0f, 0.4f));
        AddWall(centre + Vec3(sideX, 0.5f, -3.2f), Vec3(sideLength, 3.0f, 0.4f));
        if (closed) {
            AddWall(centre + Vec3(3.2f, 0.5f, 0.0f), Vec3(0.4f, 3.0f, 6.8f));
        }
    }

    // Removes the follow phase and shortens the waits so that several cycles fit into a short run.
    // It needs the walking pointer that AddWalker sets.
    void Quick() {
        walking->minFollowDuration = 0.0f;
        walking->maxFollowDuration = 0.0f;
        walking->lockedDuration = 0.05f;
        walking->attackDurationOffset = 0.05f;
    }

    game::Walking* walking = nullptr;
    RecordingAttack* attack = nullptr;
};

TEST_F(WalkingTest, WithoutAFollowPhaseTheTargetIsLockedAtOnceAndFollowNeverCalled) {
    game::EnemyBase* enemy = AddWalker(Vec3(0.0f, 0.0f, 8.0f));
    walking->minFollowDuration = 0.0f;
    walking->maxFollowDuration = 0.0f;
    hero->GetTransform().SetPosition(Vec3(2.0f, 0.0f, -1.0f));
    RunFrames(1);

    // No frame runs between this call and the checks, so the target has to be locked during
    // activation itself.
    enemy->Activate();
    EXPECT_EQ(attack->followStarts.size(), 1u);
    EXPECT_EQ(attack->follows, 0);
    // Half the hero's mover height (1.6) above its feet.
    EXPECT_EQ(attack->lastTargetPos, hero->GetTransform().Position() + Vec3(0.0f, 0.8f, 0.0f));
    RunSeconds(0.4f);
    EXPECT_EQ(attack->follows, 0);
}

TEST_F(WalkingTest, TheLockTakesTheHeroWhereItIsAtTheEndOfTheFollowPhase) {
    game::EnemyBase* enemy = AddWalker(Vec3(0.0f, 0.0f, 8.0f));
    walking->minFollowDuration = 0.5f;
    walking->maxFollowDuration = 0.5f;
    RunFrames(1);
    enemy->Activate();
    RunSeconds(0.25f);
    // Moved halfway through the 0.5 s follow phase: a target taken at its start would still be the
    // old position.
    hero->GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 1.0f));
    RunSeconds(0.3f);
    // 0.5 s at 60 frames per second, with one frame of tolerance at the boundary.
    EXPECT_NEAR(attack->follows, 30, 1);
    const Vec3 feet = hero->GetTransform().Position();
    // Confirms the hero stayed where it was put, so the target check below is about the new place.
    EXPECT_EQ(feet.x, -3.0f);
    EXPECT_EQ(attack->lastTargetPos, feet + Vec3(0.0f, 0.8f, 0.0f));
    // Turning smoothly: by now the enemy looks roughly at the hero.
    const Vec3 toHero = glm::normalize(Vec3(-3.0f, 0.0f, 1.0f - 8.0f));
    // A dot product of 0.9 allows about 26 degrees of lag in the smoothed turn.
    EXPECT_GT(glm::dot(enemy->GetTransform().Forward(), toHero), 0.9f);
}

TEST_F(WalkingTest, ALegWhoseRayMeetsAWallWithinItsLengthIsNeverChosen) {
    const Vec3 centre(0.0f, 0.0f, 30.0f);
    game::EnemyBase* enemy = AddWalker(centre);
    Box(centre, false);
    RunFrames(1);
    // The enemy is not activated in this test, so the search is given its controller by hand.
    walking->enemyController = enemy->enemyController;
    auto& physics = e->GetSystem<engine::PhysicsWorld>();

    float widest = 0.0f;
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        // Steps of 1.7 degrees add up to about 508 over the loop, so the searches begin from
        // headings spread over more than a full turn.
        enemy->GetTransform().SetRotation(engine::Euler(0.0f, 1.7f * static_cast<float>(i), 0.0f));
        // A search may end without a clear leg; such a try is skipped here and limited by the
        // count after the loop.
        if (!walking->FindMoveDirection()) {
            continue;
        }
        ++found;
        const Vec3 v = walking->moveDirection;
        EXPECT_NEAR(glm::length(v), 7.0f, 1e-4f);
        EXPECT_LT(DegreesFromX(v), 71.6f) << v.x << ", " << v.z;
        // Repeats the ray independently, 0.3 below the enemy's position and over the full 7 units.
        // The enemy layer is masked out so that the walker's own body cannot be the hit.
        EXPECT_FALSE(physics.Raycast(centre - Vec3(0.0f, 0.3f, 0.0f), v, 7.0f,
                                     ~engine::Layers::Bit(kEnemyLayer)));
        EXPECT_EQ(walking->movePosition, centre + Vec3(v.x, 0.0f, v.z));
        widest = std::max(widest, DegreesFromX(v));
    }
    // Without these two bounds the loop could pass by finding nothing, or by picking legs straight
    // along +x alone. The widest accepted leg has to come reasonably near the 71.57 degree limit.
    EXPECT_GT(found, 200);
    EXPECT_GT(widest, 50.0f);
}

TEST_F(WalkingTest, AnEnemyBoxedInOnAllSidesStandsAndFightsOn) {
    const Vec3 centre(0.0f, 0.0f, 30.0f);
    game::EnemyBase* enemy = AddWalker(centre);
    Box(centre, true);
    Quick();
    RunFrames(1);
    enemy->Activate();
    RunSeconds(2.0f);

    // Both counts must grow: the first shows that the leg search failed, the second that the
    // attack cycle went on regardless.
    EXPECT_GE(walking->BoxedInCycles(), 5);
    EXPECT_GE(attack->followStarts.size(), 5u);
    const Vec3 at = enemy->GetTransform().Position();
    EXPECT_NEAR(at.x, centre.x, 1e-4f);
    EXPECT_NEAR(at.z, centre.z, 1e-4f);
}

TEST_F(WalkingTest, ABlockedStepEndsTheLegAndStartsTheNextCycle) {
    game::EnemyBase* enemy = AddWalker(Vec3(0.0f, 0.0f, 30.0f));
    Quick();
    RunFrames(1);
    enemy->Activate();
    // Advances until the enemy has finished turning and is on its way. The cap of 300 frames stops
    // a hang, and the assertions after the loop tell which condition was missed.
    for (int i = 0; i < 300 && (walking->facingWrongWay || !walking->notInPosition); ++i) {
        RunFrames(1);
    }
    ASSERT_FALSE(walking->facingWrongWay);
    ASSERT_TRUE(walking->notInPosition);
    ASSERT_EQ(attack->followStarts.size(), 1u);

    // A wall across the way, its near face 0.07 ahead of the mover's skin.
    const Vec3 forward = enemy->GetTransform().Forward();
    const Vec3 start = enemy->GetTransform().Position();
    // Yaw is measured from +z, hence x before z; the wall then lies square across the heading.
    const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
    // The wall's centre is 0.9 ahead and its half thickness 0.25, so the near face is at 0.65.
    // Radius 0.5 plus skin 0.08 takes up 0.58 of that, leaving 0.07.
    AddWall(start + forward * 0.9f + Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f, 3.0f, 0.5f), yaw);
    RunFrames(5);

    EXPECT_EQ(attack->followStarts.size(), 2u);
    const Vec3 travelled = enemy->GetTransform().Position() - start;
    // The enemy may close the 0.07 gap but not pass the wall, so the 7-unit leg cannot have ended
    // by arrival.
    EXPECT_LT(glm::dot(travelled, forward), 0.08f);
    EXPECT_GT(glm::length(walking->movePosition - enemy->GetTransform().Position()), 5.0f);
}

TEST_F(WalkingTest, ALegDeflectedOffItsLineEndsOnceItHasRunItsLength) {
    game::EnemyBase* enemy = AddWalker(Vec3(0.0f, 0.0f, 30.0f));
    Quick();
    RunFrames(1);
    enemy->Activate();
    for (int i = 0; i < 300 && (walking->facingWrongWay || !walking->notInPosition); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(walking->notInPosition);

    // A long wall at 45 degrees across the way: the enemy slides along it, never stopped and
    // never reaching the leg's end behind it.
    const Vec3 forward = enemy->GetTransform().Forward();
    const float yaw = std::atan2(forward.x, forward.z) * 57.29578f + 45.0f;
    // The wall reaches 20 units to each side, more than a whole leg, so the enemy cannot slide
    // round its end.
    AddWall(enemy->GetTransform().Position() + forward * 1.5f + Vec3(0.0f, 1.0f, 0.0f),
            Vec3(40.0f, 3.0f, 0.5f), yaw);
    const double placed = e->GetTime().time;
    // The second follow start marks the end of the leg; the 10 s limit keeps a leg that fails to
    // end from looping for ever.
    while (attack->followStarts.size() < 2 && e->GetTime().time < placed + 10.0) {
        RunFrames(1);
    }
    ASSERT_EQ(attack->followStarts.size(), 2u);
    // 7 + 1.08 units at 3 per second, slowed by the slide.
    EXPECT_GT(attack->followStarts[1] - placed, 2.5);
    EXPECT_LT(attack->followStarts[1] - placed, 5.0);
}

struct ArrivalCase {
    const char* name;
    float horizontal;  // distance to the leg's end on the ground
    float scale;       // the enemy's x scale
    bool arrived;
};

class WalkingArrival : public WalkingTest, public ::testing::WithParamInterface<ArrivalCase> {};

// Radius 0.5, skin 0.08, centre 1: within radius·s + skin·s + 0.5 in three dimensions of a
// point 1 above the feet.
TEST_P(WalkingArrival, CountsFromTheMoverCentreHeightInThreeDimensions) {
    const ArrivalCase& c = GetParam();
    // Clear of the floor, so the mover's zero step leaves it where it is.
    const Vec3 start(0.0f, 2.0f, 30.0f);
    game::EnemyBase* enemy = AddWalker(start);
    // Height stays unscaled, so the mover's centre remains 1 above the feet while its radius and
    // skin grow.
    enemy->GetTransform().SetLocalScale(Vec3(c.scale, 1.0f, c.scale));
    RunFrames(1);
    walking->enemyController = enemy->enemyController;
    // With no speed, the step tests arrival at exactly the distance set up below.
    walking->moveSpeed = 0.0f;
    walking->movePosition = enemy->GetTransform().Position() + Vec3(c.horizontal, 0.0f, 0.0f);
    walking->notInPosition = true;

    walking->MoveToPosition();
    // The step lifts the target to 1 above the enemy's position, and that height difference is
    // part of the measured distance.
    EXPECT_EQ(walking->movePosition.y, enemy->GetTransform().Position().y + 1.0f);
    EXPECT_EQ(walking->notInPosition, !c.arrived);
}

INSTANTIATE_TEST_SUITE_P(Legs, WalkingArrival,
                         ::testing::Values(ArrivalCase{"JustInside", 0.40f, 1.0f, true},
                                           ArrivalCase{"JustOutside", 0.42f, 1.0f, false},
                                           ArrivalCase{"DoubleScaleInside", 1.30f, 2.0f, true},
                                           ArrivalCase{"DoubleScaleOutside", 1.36f, 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
