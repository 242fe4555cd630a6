/*
 * Checks when colliders report enter and exit to the objects on both sides of a contact. Tests
 * place gates, zones, walls, movers and projectiles, attach a ContactLog to those they watch,
 * advance the engine and compare the logged strings in order. Leaving by motion yields an exit,
 * while deactivation, disabling or destruction ends a contact silently and a return counts as a
 * new enter. Logs must be attached before stepping, since the expected lists start with the first
 * contact.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsTest {};

// The gate spans x from 4.5 to 5.5. At speed 4, 180 frames of 1/60 s carry the hero 12 units, well
// past it. Frames of that length do not line up with the 0.02 s steps, and still no event may be
// doubled or lost.
TEST_F(TriggerTest, MoverWalkingThroughATriggerEntersAndLeavesOnce) {
    GameObject* gate = Box("Gate", Vec3(5.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 4.0f), true);
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    hero->AddComponent<Walker>()->velocity = Vec3(4.0f, 0.0f, 0.0f);
    ContactLog& heroLog = Log(hero);
    ContactLog& gateLog = Log(gate);

    for (int i = 0; i < 180; ++i) {
        engine.Frame(1.0f / 60.0f);
    }

    EXPECT_GT(hero->GetTransform().Position().x, 10.0f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // a list with one entry does without them.
    EXPECT_EQ(heroLog.events, (Events{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(gateLog.events, (Events{"enter:Hero", "exit:Hero"}));
}

TEST_F(TriggerTest, StandingInsideATriggerEntersOnlyOnce) {
    GameObject* zone = Box("Zone", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f), true);
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    ContactLog& zoneLog = Log(zone);

    Steps(20);
    // The zone reaches from -2 to 2 in x, so a shift of 0.5 keeps the hero inside, and moving
    // within a trigger must not count as a new contact.
    Controller(hero).Move(Vec3(0.5f, 0.0f, 0.0f));  // still inside
    Steps(20);

    EXPECT_EQ(zoneLog.events, Events{"enter:Hero"});
}

TEST_F(TriggerTest, ProjectileThroughAWallEntersAndLeavesOnceEach) {
    GameObject* wall = Box("Wall", Vec3(5.0f, 0.0f, 0.0f), Vec3(0.3f, 4.0f, 4.0f));
    GameObject* shot = Projectile("Shot", Vec3(0.0f), Vec3(20.0f, 0.0f, 0.0f));
    ContactLog& wallLog = Log(wall);
    ContactLog& shotLog = Log(shot);

    // At 0.4 per step the shot covers 12 units, so it has left the wall at x = 5 long before the
    // end and the exit has had time to arrive.
    Steps(30);

    EXPECT_GT(shot->GetTransform().Position().x, 10.0f);
    EXPECT_EQ(shotLog.events, (Events{"enter:Wall", "exit:Wall"}));
    EXPECT_EQ(wallLog.events, (Events{"enter:Shot", "exit:Shot"}));
}

class ContactOrderTest : public TriggerTest, public ::testing::WithParamInterface<bool> {};

// The pool deactivates a projectile in its own handler; the body it met must still hear of
// the contact, whichever of the two the world happens to tell first, and no exit follows.
TEST_P(ContactOrderTest, ProjectileReturningToItsPoolEndsTheContactSilently) {
    // Creating the wall before or after the shot is the only difference between the two runs;
    // everything expected below must hold for both orders.
    const bool wallFirst = GetParam();
    GameObject* wall = nullptr;
    if (wallFirst) {
        wall = Box("Wall", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.3f, 4.0f, 4.0f));
    }
    GameObject* shot = Projectile("Shot", Vec3(0.0f), Vec3(20.0f, 0.0f, 0.0f));
    auto* pool = shot->AddComponent<ReturnOnContact>();
    if (!wallFirst) {
        wall = Box("Wall", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.3f, 4.0f, 4.0f));
    }
    ContactLog& wallLog = Log(wall);
    // Counted while the shot is still active, so that after its return the count must be lower by
    // exactly one: the shot's collider is gone and the wall's remains.
    const int collidersInFlight = world.ColliderCount();

    Steps(20);

    EXPECT_EQ(pool->contacts, 1);
    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(world.ColliderCount(), collidersInFlight - 1);
    EXPECT_EQ(wallLog.events, Events{"enter:Shot"});

    // Taken again and fired away from the wall: nothing more.
    shot->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
    // The position is set while the shot is still inactive, so it comes back already 10 units to
    // the side of the wall, which reaches only 2 units from its centre in z.
    shot->SetActive(true);
    shot->GetComponent<engine::Rigidbody>()->velocity = Vec3(0.0f, 0.0f, 20.0f);
    Steps(20);
    EXPECT_EQ(wallLog.events, Events{"enter:Shot"});
    EXPECT_EQ(pool->contacts, 1);

    // Fired into the wall again: a fresh contact.
    shot->GetTransform().SetPosition(Vec3(0.0f));
    // The shot never touched the wall on its second flight and is still active, so moving and
    // re-aiming it is enough. The new enter shows that the contact cut short by the deactivation
    // was forgotten.
    shot->GetComponent<engine::Rigidbody>()->velocity = Vec3(20.0f, 0.0f, 0.0f);
    Steps(20);
    EXPECT_EQ(wallLog.events, (Events{"enter:Shot", "enter:Shot"}));
    EXPECT_EQ(pool->contacts, 2);
}

INSTANTIATE_TEST_SUITE_P(WallFirst, ContactOrderTest, ::testing::Bool());

// WallA ends at x = -0.05 and WallB begins at 0.05, so a shell of radius 0.2 at the origin
// overlaps both. Its handler destroys it on the first contact, and the second one must then reach
// neither the shell nor the other wall.
TEST_F(TriggerTest, DestroyedObjectHearsNoMoreContactsInTheSameStep) {
    // A shell sitting between two walls touches both in its first step.
    ContactLog& logA = Log(Box("WallA", Vec3(-0.2f, 0.0f, 0.0f), Vec3(0.3f, 2.0f, 2.0f)));
    ContactLog& logB = Log(Box("WallB", Vec3(0.2f, 0.0f, 0.0f), Vec3(0.3f, 2.0f, 2.0f)));
    GameObject* shell = Projectile("Shell", Vec3(0.0f), Vec3(0.0f), 0.2f);
    // Lives in the test rather than in the component, so the count can still be read once the
    // shell is gone.
    int contacts = 0;
    shell->AddComponent<DestroyOnContact>(contacts);

    Steps(3);

    EXPECT_EQ(contacts, 1);
    // The sum is checked and not the single logs, because which wall is told first is left open.
    EXPECT_EQ(logA.events.size() + logB.events.size(), 1u);
    EXPECT_EQ(engine.ActiveScene().Find("Shell"), nullptr);
}

TEST_F(TriggerTest, DeactivatedColliderLeavesTheWorldWithoutAnExit) {
    GameObject* zone = Box("Zone", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f), true);
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    ContactLog& zoneLog = Log(zone);
    Steps(2);
    ASSERT_EQ(zoneLog.events, Events{"enter:Hero"});

    hero->SetActive(false);
    Steps(5);
    EXPECT_EQ(zoneLog.events, Events{"enter:Hero"});
    // The ray runs through the hero's place at height 1. Triggers are ignored because the zone
    // surrounds that place and would be hit as well; the miss proves that the hero's own collider
    // has left the world.
    EXPECT_FALSE(world.Raycast(Vec3(0.0f, 1.0f, -5.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f,
                               engine::kAllLayers, engine::QueryTriggers::Ignore));

    // Nothing moved in the meantime, yet a second enter is due: contacts are dropped on
    // deactivation and not resumed.
    hero->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneLog.events, (Events{"enter:Hero", "enter:Hero"}));

    // A switched-off mover leaves the same way and comes back as a new contact.
    Controller(hero).SetEnabled(false);
    Steps(2);
    Controller(hero).SetEnabled(true);
    Steps(2);
    EXPECT_EQ(zoneLog.events, (Events{"enter:Hero", "enter:Hero", "enter:Hero"}));
}

// All three overlap: the zone reaches down to y = -1 through the floor's top at 0, and the sphere
// lies within the zone. None of them is a mover or a projectile, so no contact is reported even
// though two are triggers.
TEST_F(TriggerTest, RestingCollidersNeverMeet) {
    GameObject* zone = Box("Zone", Vec3(0.0f), Vec3(2.0f), true);
    GameObject* floor = Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject* other = Sphere("Other", Vec3(0.5f, 0.0f, 0.0f), 0.5f, true);
    ContactLog& zoneLog = Log(zone);
    ContactLog& floorLog = Log(floor);
    ContactLog& otherLog = Log(other);
    Steps(5);
    EXPECT_TRUE(zoneLog.events.empty());
    EXPECT_TRUE(floorLog.events.empty());
    EXPECT_TRUE(otherLog.events.empty());
}

// Two lanes, 5 apart in z, keep the pairs separate. In the first the shot passes a trigger zone
// from 2.5 to 3.5 within ten steps of 0.4; in the second a solid ball is put inside a solid wall.
TEST_F(TriggerTest, TriggersMeetTriggersAndTwoSolidsDoNot) {
    GameObject* zone = Box("Zone", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), true);
    GameObject* wall = Box("Wall", Vec3(3.0f, 0.0f, 5.0f), Vec3(1.0f));
    Projectile("Shot", Vec3(0.0f), Vec3(20.0f, 0.0f, 0.0f));
    GameObject* ball = Object("Ball", Vec3(0.0f, 0.0f, 5.0f));
    ball->AddComponent<engine::Rigidbody>()->useGravity = false;
    ball->AddComponent<engine::SphereCollider>(0.2f);
    // Kinematic, so that the ball stays at the spot where the test puts it, inside the wall.
    ball->GetComponent<engine::Rigidbody>()->isKinematic = true;
    ContactLog& zoneLog = Log(zone);
    ContactLog& wallLog = Log(wall);
    Steps(10);
    ball->GetTransform().SetPosition(Vec3(3.0f, 0.0f, 5.0f));  // into the wall, both solid
    Steps(5);

    EXPECT_EQ(zoneLog.events, (Events{"enter:Shot", "exit:Shot"}));
    EXPECT_TRUE(wallLog.events.empty());
}

// One setting of the layer matrix and the enters it allows. The pair is given as (9, 8) for layers
// 8 and 9 to show that its order does not matter, and ignoring (8, 8) must leave the pair 8 and 9
// alone.
struct LayerCase {
    const char* name;
    int shotLayer;
    int wallLayer;
    int ignoreA;  // the pair told to ignore each other, or -1
    int ignoreB;
    int enters;
};

class LayerMatrixTest : public TriggerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, ContactsFollowTheCollisionMatrix) {
    const LayerCase& c = GetParam();
    if (c.ignoreA >= 0) {
        world.IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    }
    GameObject* wall =
        Box("Wall", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.3f, 2.0f, 2.0f), false, c.wallLayer);
    // Stands 3 units along z from the wall, so that Across meets it on its way while Shot, flying
    // along x, does not. The projectiles thus test a plain collider and a mover under the same
    // matrix.
    GameObject* hero = Mover("Hero", Vec3(2.0f, -1.0f, 3.0f), c.wallLayer);
    Projectile("Shot", Vec3(0.0f), Vec3(20.0f, 0.0f, 0.0f), 0.1f, c.shotLayer);
    Projectile("Across", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 20.0f), 0.1f, c.shotLayer);
    ContactLog& wallLog = Log(wall);
    ContactLog& heroLog = Log(hero);
    Steps(15);

    // Counts one name instead of comparing the whole log, because Across starts inside the wall
    // and the log can hold its events too.
    EXPECT_EQ(wallLog.Count("enter:Shot"), c.enters);
    EXPECT_EQ(heroLog.Count("enter:Across"), c.enters);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Touching", 8, 9, -1, -1, 1},
                                           LayerCase{"PairIgnored", 8, 9, 9, 8, 0},
                                           LayerCase{"OtherPairIgnored", 8, 9, 8, 8, 1},
                                           LayerCase{"SameLayerIgnored", 8, 8, 8, 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, SwitchingAnObstacleToTriggerLetsTheMoverInAndReportsIt) {
    GameObject* gate = Box("Gate", Vec3(3.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 4.0f));
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    hero->AddComponent<Walker>()->velocity = Vec3(4.0f, 0.0f, 0.0f);
    ContactLog& gateLog = Log(gate);

    Steps(50);
    // The gate's near face is at 3 - 0.5 = 2.5 and the hero's centre stops 0.58 short of it.
    // Unhindered, one second at speed 4 would have taken it to x = 4.
    EXPECT_NEAR(hero->GetTransform().Position().x, 2.5f - 0.58f, 1e-3f);
    EXPECT_TRUE(gateLog.events.empty());

    gate->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    // Ten steps add 0.8 to about 1.92, which puts the hero near 2.72: inside the gate but not
    // through it, so an enter is due and no exit.
    Steps(10);
    EXPECT_GT(hero->GetTransform().Position().x, 2.5f);
    EXPECT_EQ(gateLog.events, Events{"enter:Hero"});
}

}  // namespace
}  // namespace physics_test
