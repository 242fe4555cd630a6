/*
 * Moves character controllers against boxes and each other, then checks where they stop, which
 * collision flags come back and which contacts are logged. The helpers Box, Mover, Log and
 * Controller set up a scene, a Move call acts on it at once, and the tests read the position and
 * the log straight afterwards. Expected stops follow from one sum: the mover's centre rests a
 * radius of 0.5 plus a skin of 0.08 away from a face, multiplied by the object's scale. A log
 * keeps what it has heard across moves, so some tests clear it before counting.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::CollisionFlags;
using engine::HasFlag;

class CharacterControllerTest : public PhysicsTest {};

TEST_F(CharacterControllerTest, SlidesAlongAWallKeepingTheSidewaysPart) {
    Box("Wall", Vec3(2.0f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 40.0f));  // face at x = 1.5
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    ContactLog& log = Log(hero);

    for (int i = 0; i < 10; ++i) {
        // Ten diagonal steps ask for 3 along both axes. The wall stops x at 0.92 on the fourth
        // step, while z must still get its full 3.
        Controller(hero).Move(Vec3(0.3f, 0.0f, 0.3f));
    }

    const Vec3 p = hero->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.5f - 0.5f - 0.08f, 1e-3f);  // radius and skin clear of the face
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_TRUE(HasFlag(Controller(hero).collisionFlags, CollisionFlags::Sides));
    ASSERT_FALSE(log.hits.empty());
    EXPECT_EQ(log.hits.back().collider->GetGameObject().Name(), "Wall");
    EXPECT_NEAR(log.hits.back().normal.x, -1.0f, 1e-4f);
}

class BlockedMoveTest : public CharacterControllerTest,
                        public ::testing::WithParamInterface<float> {};

// Far from the origin floats are coarse; a push into a wall must still leave the mover exactly
// where it stood, since walking behaviours take "did not move" as "blocked".
TEST_P(BlockedMoveTest, PushIntoAWallStaysPutAndReportsTheWall) {
    const float x0 = GetParam();
    Box("Wall", Vec3(x0 + 2.0f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 40.0f));
    GameObject* hero = Mover("Hero", Vec3(x0, 0.0f, 0.0f));
    ContactLog& log = Log(hero);
    // Asks for 2 where 1.42 is free, so the mover comes to rest against the wall. The log is then
    // cleared to leave just the contacts of the five pushes below.
    Controller(hero).Move(Vec3(2.0f, 0.0f, 0.0f));
    const Vec3 resting = hero->GetTransform().Position();
    log.hits.clear();

    for (int i = 0; i < 5; ++i) {
        const CollisionFlags flags = Controller(hero).Move(Vec3(0.05f, 0.0f, 0.0f));
        EXPECT_EQ(flags, CollisionFlags::Sides);
        // Compared exactly. Near 500 neighbouring floats lie about 0.00003 apart, so moving away
        // and back by a tiny amount could round to another position.
        EXPECT_EQ(hero->GetTransform().Position(), resting);
    }
    ASSERT_EQ(log.hits.size(), 5u);
    const engine::ControllerHit& hit = log.hits.back();
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    EXPECT_EQ(hit.controller, &Controller(hero));
    EXPECT_NEAR(hit.point.x, x0 + 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The direction has unit length whatever the size of the push, and the length is the distance
    // travelled before the contact, here none. A blocked move still reports its hit.
    EXPECT_NEAR(hit.moveDirection.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hit.moveLength, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Origins, BlockedMoveTest, ::testing::Values(0.0f, 250.0f, 500.0f));

TEST_F(CharacterControllerTest, MoversBlockEachOtherAndOnlyTheMovingOneHears) {
    GameObject* a = Mover("A", Vec3(0.0f));
    GameObject* b = Mover("B", Vec3(3.0f, 0.0f, 0.0f));
    ContactLog& logA = Log(a);
    ContactLog& logB = Log(b);

    Controller(a).Move(Vec3(5.0f, 0.0f, 0.0f));

    // Two radii and a single skin, 0.5 + 0.5 + 0.08, separate the centres, so the skin is not
    // counted once for each mover.
    EXPECT_NEAR(a->GetTransform().Position().x, 3.0f - 1.08f, 1e-3f);
    EXPECT_EQ(b->GetTransform().Position(), Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(logA.events, std::vector<std::string>{"hit:B"});
    EXPECT_TRUE(logB.events.empty());

    // Now touching: B cannot come any closer either.
    Controller(b).Move(Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(b->GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_EQ(logB.events, std::vector<std::string>{"hit:A"});
}

TEST_F(CharacterControllerTest, GroundedOnlyAfterAMoveDownOntoSomething) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));  // top at y = 0
    GameObject* hero = Mover("Hero", Vec3(0.0f, 1.0f, 0.0f));
    ContactLog& log = Log(hero);
    auto& cc = Controller(hero);

    // Asks for 2 down from a height of 1; the floor cuts the move short after 0.92.
    EXPECT_EQ(cc.Move(Vec3(0.0f, -2.0f, 0.0f)), CollisionFlags::Below);
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.08f, 1e-3f);  // the skin stays clear
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_NEAR(log.hits[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(log.hits[0].point.y, 0.0f, 1e-4f);

    // Walking flat along the floor does not touch it.
    EXPECT_EQ(cc.Move(Vec3(1.0f, 0.0f, 0.0f)), CollisionFlags::None);
    // The flag describes the latest move alone, so a caller that wants to stay grounded has to
    // keep some downward part in its moves.
    EXPECT_FALSE(cc.isGrounded);
    EXPECT_NEAR(hero->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_EQ(log.hits.size(), 1u);

    // A move with any downward part does, and still goes its full way sideways.
    EXPECT_EQ(cc.Move(Vec3(0.5f, -0.001f, 0.0f)), CollisionFlags::Below);
    EXPECT_TRUE(cc.isGrounded);
    EXPECT_NEAR(hero->GetTransform().Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.08f, 1e-3f);
}

struct PassCase {
    // Also serves as the suffix of the test's name, so it must be unique and free of spaces.
    const char* name;
    bool trigger;
    bool ignoreLayers;
    bool disabled;
    bool blocks;
};

class WhatBlocksTest : public CharacterControllerTest,
                       public ::testing::WithParamInterface<PassCase> {};

TEST_P(WhatBlocksTest, OnlyEnabledSolidsOnCollidingLayersBlock) {
    const PassCase& c = GetParam();
    // The wall is on layer 3 and the hero on layer 2, the pair that IgnoreLayerCollision switches
    // off below.
    GameObject* wall = Box("Wall", Vec3(2.0f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f), c.trigger, 3);
    GameObject* hero = Mover("Hero", Vec3(0.0f), 2);
    if (c.ignoreLayers) {
        world.IgnoreLayerCollision(2, 3);
    }
    if (c.disabled) {
        wall->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }

    Controller(hero).Move(Vec3(5.0f, 0.0f, 0.0f));

    // The near face is at 1.5, so a blocked mover stops at 1.5 - 0.58 = 0.92; otherwise it covers
    // the whole 5 and ends up beyond the wall.
    EXPECT_NEAR(hero->GetTransform().Position().x, c.blocks ? 0.92f : 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatBlocksTest,
                         ::testing::Values(PassCase{"Solid", false, false, false, true},
                                           PassCase{"Trigger", true, false, false, false},
                                           PassCase{"IgnoredLayer", false, true, false, false},
                                           PassCase{"DisabledCollider", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, DisabledMoverNeitherBlocksNorIsBlocked) {
    GameObject* a = Mover("A", Vec3(0.0f));
    GameObject* b = Mover("B", Vec3(3.0f, 0.0f, 0.0f));
    Box("Wall", Vec3(-4.0f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f));
    ContactLog& logB = Log(b);
    Controller(b).SetEnabled(false);

    Controller(a).Move(Vec3(5.0f, 0.0f, 0.0f));
    // B stands at 3, right in the path, and A passes through it.
    EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, 1e-5f);

    // Straight into the wall, stopping inside it.
    EXPECT_EQ(Controller(b).Move(Vec3(-6.6f, 0.0f, 0.0f)), CollisionFlags::None);
    EXPECT_NEAR(b->GetTransform().Position().x, -3.6f, 1e-5f);
    EXPECT_TRUE(logB.events.empty());

    // Enabled again, it climbs out by the nearer face on its next move.
    Controller(b).SetEnabled(true);
    // The wall spans -4.5 to -3.5 and B stands at -3.6, 0.1 from one face and 0.9 from the other.
    // It is pushed out to -3.5 + 0.58 = -2.92, and the requested 0.1 along z still happens in the
    // same move.
    Controller(b).Move(Vec3(0.0f, 0.0f, 0.1f));
    EXPECT_NEAR(b->GetTransform().Position().x, -3.5f + 0.58f, 1e-3f);
    EXPECT_NEAR(b->GetTransform().Position().z, 0.1f, 1e-5f);
}

TEST_F(CharacterControllerTest, StopsInACornerWithoutCreepingOut) {
    Box("WallX", Vec3(2.08f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 10.0f));  // face x = 1.58
    Box("WallZ", Vec3(0.0f, 1.0f, 2.08f), Vec3(10.0f, 4.0f, 1.0f));  // face z = 1.58
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    ContactLog& log = Log(hero);

    // Reaches WallX after 1 of the 3 units, with z at 0.5, then slides along it until WallZ stops
    // z at 1. One move thus handles two contacts, and each wall is reported once.
    Controller(hero).Move(Vec3(3.0f, 0.0f, 1.5f));
    const Vec3 corner = hero->GetTransform().Position();
    EXPECT_NEAR(corner.x, 1.0f, 1e-3f);
    EXPECT_NEAR(corner.z, 1.0f, 1e-3f);
    EXPECT_EQ(log.Count("hit:WallX"), 1);
    EXPECT_EQ(log.Count("hit:WallZ"), 1);

    // The uneven pushes matter most: sliding along one wall leads into the other, and correcting
    // for that one could push the mover back out of the first.
    for (const Vec3& push : {Vec3(1.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.2f), Vec3(0.2f, 0, 1)}) {
        Controller(hero).Move(push);
        EXPECT_EQ(hero->GetTransform().Position(), corner);
    }
}

TEST_F(CharacterControllerTest, ScaleGrowsRadiusSkinAndHeight) {
    Box("Wall", Vec3(3.5f, 1.0f, 0.0f), Vec3(1.0f, 10.0f, 10.0f));   // face x = 3
    Box("Ceiling", Vec3(0.0f, 6.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));  // underside y = 6
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    hero->GetTransform().SetLocalScale(Vec3(2.0f));
    auto& cc = Controller(hero);

    cc.Move(Vec3(5.0f, 0.0f, 0.0f));
    // Scale 2 turns the clearance of 0.58 into 1.16, so x stops at 1.84.
    EXPECT_NEAR(hero->GetTransform().Position().x, 3.0f - 2.0f * (0.5f + 0.08f), 1e-3f);
    EXPECT_NEAR(cc.ScaledSkinWidth(), 0.16f, 1e-6f);

    // Centre 2 up, height 4: the top sits at 4, plus skin.
    cc.Move(Vec3(-3.0f, 0.0f, 0.0f));
    // The underside is at 6 and the scaled top plus skin at 4.16, so just 1.84 of the 5 units
    // upward are free.
    EXPECT_EQ(cc.Move(Vec3(0.0f, 5.0f, 0.0f)), CollisionFlags::Above);
    EXPECT_NEAR(hero->GetTransform().Position().y, 6.0f - 4.16f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
