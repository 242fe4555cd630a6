/*
 * Casts rays and overlap spheres into small scenes and compares the answers with distances worked
 * out by hand. Most scenes are queried straight after being built, with no step, so colliders must
 * be visible as soon as they are added. Later transform changes are different: they need a step or
 * SyncTransforms first, while a controller's Move shows at once. Output arguments are often reused
 * or filled beforehand, to show that a query replaces old results.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::QueryTriggers;
using engine::RaycastHit;

class QueryTest : public PhysicsTest {
protected:
    // Reduces a ray to the name of what it hits. A miss gives "none", so no test object should
    // carry that name.
    std::string RayName(const Vec3& origin, const Vec3& direction, float maxDistance,
                        engine::LayerMask mask = engine::kAllLayers,
                        QueryTriggers q = QueryTriggers::Collide) {
        RaycastHit hit;
        if (!world.Raycast(origin, direction, hit, maxDistance, mask, q)) {
            return "none";
        }
        return hit.collider->GetGameObject().Name();
    }
};

TEST_F(QueryTest, RaycastFindsTheNearestSurface) {
    // The farther box is added first, so the right answer cannot come from the order of creation.
    Box("Far", Vec3(10.0f, 0.0f, 0.0f), Vec3(1.0f));
    Box("Near", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f));

    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: 5 - 0.5 = 4.5,
    // not 2.25.
    ASSERT_TRUE(world.Raycast(Vec3(0.0f), Vec3(2.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);

    // The limit stops 0.1 short of the face. The hit still holds the earlier result, and a miss
    // must clear its collider.
    EXPECT_FALSE(world.Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 4.4f));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(world.Raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 4.6f));
    // A direction of zero length counts as a miss.
    EXPECT_FALSE(world.Raycast(Vec3(0.0f), Vec3(0.0f), hit));
    EXPECT_FALSE(world.Raycast(Vec3(0.0f), Vec3(-1.0f, 0.0f, 0.0f), hit));
}

TEST_F(QueryTest, RaycastMeetsATurnedBoxOnItsTurnedFace) {
    GameObject* box = Box("Turned", Vec3(0.0f, 0.0f, 5.0f), Vec3(2.0f, 1.0f, 1.0f));
    box->GetTransform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    // The box was turned after its collider was added, so without this the ray would meet the
    // unturned shape.
    world.SyncTransforms();

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    const float c = std::cos(glm::radians(30.0f));
    const float s = std::sin(glm::radians(30.0f));
    // The ray aims at the box's centre and crosses the half depth of 0.5 at a slant of 30 degrees:
    // 0.5 / 0.866 = 0.577, so the distance is 4.423. It meets the face 0.289 from its middle, well
    // within the half width of 1.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f / c, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -s, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -c, 1e-4f);
}

struct RoundCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float distance;
    Vec3 normal;
};

class RoundShapeRayTest : public QueryTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundShapeRayTest, RaycastMeetsSpheresAndCapsules) {
    const RoundCase& c = GetParam();
    Sphere("Ball", Vec3(5.0f, 0.0f, 0.0f), 1.0f);
    // Height includes the round ends: 3 high with radius 0.5 leaves a straight part from y = -1 to
    // 1, with the top at 1.5.
    Object("Pillar", Vec3(0.0f, 0.0f, 5.0f))->AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    // The point must agree with the distance along the unit direction, whatever length the
    // direction was given with.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)),
                0.0f, 1e-4f);
}

// CapsuleSide passes at y = 0.7, on the straight part, and meets it at 5 - 0.5. CapsuleCapEdge
// passes 0.3 above the cap's centre at y = 1, where the cap is sqrt(0.25 - 0.09) = 0.4 deep, so it
// hits at 4.6 with normal (0, 0.3 / 0.5, -0.4 / 0.5).
INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundShapeRayTest,
    ::testing::Values(
        RoundCase{"SphereFront", Vec3(0.0f), Vec3(1, 0, 0), 4.0f, Vec3(-1, 0, 0)},
        RoundCase{"CapsuleSide", Vec3(0.0f, 0.7f, 0.0f), Vec3(0, 0, 1), 4.5f, Vec3(0, 0, -1)},
        RoundCase{"CapsuleTop", Vec3(0.0f, 10.0f, 5.0f), Vec3(0, -1, 0), 8.5f, Vec3(0, 1, 0)},
        RoundCase{"CapsuleCapEdge", Vec3(0.0f, 1.0f + 0.3f, 0.0f), Vec3(0, 0, 1), 5.0f - 0.4f,
                  Vec3(0.0f, 0.6f, -0.8f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastSeesTriggersUnlessToldNotTo) {
    Box("Zone", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), true);
    Box("Wall", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f));
    const Vec3 o(0.0f);
    const Vec3 x(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(RayName(o, x, 100.0f), "Zone");
    EXPECT_EQ(RayName(o, x, 100.0f, engine::kAllLayers, QueryTriggers::Ignore), "Wall");
}

TEST_F(QueryTest, RaycastRespectsTheMask) {
    Box("Near", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), false, 4);
    Box("Far", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f), false, 5);
    const Vec3 o(0.0f);
    const Vec3 x(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(RayName(o, x, 100.0f, engine::kAllLayers & ~engine::Layers::Bit(4)), "Far");
    EXPECT_EQ(RayName(o, x, 100.0f, engine::Layers::Bit(4)), "Near");
    EXPECT_EQ(RayName(o, x, 100.0f, engine::Layers::Bit(7)), "none");
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotSeeIt) {
    // The rays start at y = -0.3, inside both the floor, which spans -1 to 0, and the ball. The
    // wall's face is at x = 4.5, so a limit of 3 finds nothing and a limit of 7 finds the wall.
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    Sphere("Ball", Vec3(0.0f, -0.3f, 0.0f), 0.5f);
    Box("Wall", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f));
    // A free-path test from just below a mover's feet, as wander legs do.
    EXPECT_EQ(RayName(Vec3(0.0f, -0.3f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 3.0f), "none");
    EXPECT_EQ(RayName(Vec3(0.0f, -0.3f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 7.0f), "Wall");
}

TEST_F(QueryTest, UnlimitedRayCrossesTheWholeLevel) {
    // Sits beside the ray, spanning z from 2.5 to 3.5, and must not be reported.
    Box("Near", Vec3(1.0f, 0.0f, 3.0f), Vec3(1.0f));
    Box("FarAway", Vec3(750.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f));
    EXPECT_EQ(RayName(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), engine::PhysicsWorld::kInfinity),
              "FarAway");
}

TEST_F(QueryTest, RaycastAllListsEverythingNearestFirst) {
    Box("C", Vec3(9.0f, 0.0f, 0.0f), Vec3(1.0f));
    Box("A", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), true);
    Box("B", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f));
    // Starts with a blank entry: the count of 3 and "A" in first place hold only if old contents
    // are dropped.
    std::vector<RaycastHit> hits{RaycastHit{}};
    ASSERT_EQ(world.RaycastAll(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hits), 3);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "A");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "B");
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "C");
    EXPECT_EQ(world.RaycastAll(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hits, 100.0f, engine::kAllLayers,
                               QueryTriggers::Ignore),
              2);
}

struct OverlapCase {
    const char* name;
    Vec3 center;
    float radius;
    engine::LayerMask mask;
    QueryTriggers triggers;
    // Must be in alphabetical order, because the found names are sorted before the comparison.
    std::vector<std::string> expected;  // sorted
};

class OverlapSphereTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereTest, FindsWhatTheSphereOverlaps) {
    const OverlapCase& c = GetParam();
    Box("Box", Vec3(0.0f), Vec3(1.0f));
    Sphere("Zone", Vec3(3.0f, 0.0f, 0.0f), 0.5f, true);
    Box("Other", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f), false, 5);
    // A mover's position is at its feet, so y = -1 puts the capsule's centre level with the other
    // shapes.
    Mover("Hero", Vec3(-3.0f, -1.0f, 0.0f));

    // The query must empty the list first, or the loop below would dereference this null.
    std::vector<engine::Collider*> found{nullptr};
    const int n = world.OverlapSphere(c.center, c.radius, found, c.mask, c.triggers);
    std::vector<std::string> names;
    for (engine::Collider* col : found) {
        names.push_back(col->GetGameObject().Name());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(n, static_cast<int>(names.size()));
    EXPECT_EQ(names, c.expected);
    // The yes-or-no query must agree with the list for the same arguments.
    EXPECT_EQ(world.CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.expected.empty());
}

const engine::LayerMask kAll = engine::kAllLayers;
const engine::LayerMask kNot5 = engine::kAllLayers & ~(1u << 5);

// The box's face is at z = 0.5. From z = 1 a radius of 0.6 reaches past it, while 0.5 only touches
// and finds nothing. From x = 1.5 both the box and the zone are 1.0 away, within the radius of
// 1.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereTest,
    ::testing::Values(
        OverlapCase{"OneBox", Vec3(0, 0, 1), 0.6f, kAll, QueryTriggers::Collide, {"Box"}},
        OverlapCase{
            "TouchingIsNotOverlapping", Vec3(0, 0, 1), 0.5f, kAll, QueryTriggers::Collide, {}},
        OverlapCase{
            "WithTrigger", Vec3(1.5f, 0, 0), 1.1f, kAll, QueryTriggers::Collide, {"Box", "Zone"}},
        OverlapCase{
            "TriggersIgnored", Vec3(1.5f, 0, 0), 1.1f, kAll, QueryTriggers::Ignore, {"Box"}},
        OverlapCase{
            "TwoLayers", Vec3(0, 0, 1.5f), 1.1f, kAll, QueryTriggers::Collide, {"Box", "Other"}},
        OverlapCase{"MaskedOut", Vec3(0, 0, 1.5f), 1.1f, kNot5, QueryTriggers::Collide, {"Box"}},
        OverlapCase{"Mover", Vec3(-2.0f, 0, 0), 0.6f, kAll, QueryTriggers::Collide, {"Hero"}},
        OverlapCase{"Nothing", Vec3(10, 0, 10), 2.0f, kAll, QueryTriggers::Collide, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, QueriesSeeAMoverWhereItsMoveLeftIt) {
    GameObject* hero = Mover("Hero", Vec3(0.0f));
    // No step follows: the move itself must update the shape that queries see, and leave nothing
    // at the old place.
    Controller(hero).Move(Vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(RayName(Vec3(-5.0f, 1.0f, 10.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f), "Hero");
    EXPECT_EQ(RayName(Vec3(-5.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f), "none");
}

TEST_F(QueryTest, ObjectsMovedByTheirTransformAreSeenFromTheNextStep) {
    GameObject* box = Box("Box", Vec3(0.0f), Vec3(1.0f));
    box->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
    // Setting the position does not reach the world by itself, so the ray still misses at the new
    // place.
    EXPECT_EQ(RayName(Vec3(-5.0f, 0.0f, 10.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f), "none");
    Steps(1);
    EXPECT_EQ(RayName(Vec3(-5.0f, 0.0f, 10.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f), "Box");
    box->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
    // Does for queries what the step did above, without running a frame.
    world.SyncTransforms();
    EXPECT_EQ(RayName(Vec3(-5.0f, 0.0f, 20.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f), "Box");
}

TEST_F(QueryTest, ManyCollidersAddedAtOnceAreAllFound) {
    // A square of 20 by 20 crates, 3 apart, with centres from 0 to 57 on both axes.
    for (int i = 0; i < 400; ++i) {
        Box("Crate",
            Vec3(static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f),
            Vec3(1.0f));
    }
    std::vector<engine::Collider*> found;
    EXPECT_EQ(world.OverlapSphere(Vec3(30.0f, 0.0f, 30.0f), 1.0f, found), 1);
    // The centre lies midway between four crates. Their nearest corners are 1 away on each axis,
    // so 1.414 in all, inside the radius of 1.5.
    EXPECT_EQ(world.OverlapSphere(Vec3(28.5f, 0.0f, 28.5f), 1.5f, found), 4);
    Steps(1);
    // The same query after a step must give the same answer, however the colliders are stored by
    // then.
    EXPECT_EQ(world.OverlapSphere(Vec3(28.5f, 0.0f, 28.5f), 1.5f, found), 4);
    // The corner crates are the farthest, 28 away on each axis or 39.6 in all, so a radius of 45
    // takes in all 400.
    EXPECT_EQ(world.OverlapSphere(Vec3(28.5f, 0.0f, 28.5f), 45.0f, found), 400);
}

}  // namespace
}  // namespace physics_test
