// A resting collider's shape is made again only when something it is made from changed. Each
// case changes one such thing after the shape has settled, steps once, and casts a ray that
// only the changed shape meets.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct RestCase {
    const char* name;
    std::function<void(GameObject& parent, GameObject& box)> change;
};

class RestingColliderTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingColliderTest, TheWorldSeesTheChangedShape) {
    // A 1-unit box at x = 5, under a parent at the origin; rays run along z at x = 8.
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* box = Box("Box", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f));
    box->GetTransform().SetParent(&parent->GetTransform(), true);
    Steps(3);
    const Vec3 origin(8.0f, 0.0f, -10.0f);
    const Vec3 along(0.0f, 0.0f, 1.0f);
    ASSERT_FALSE(world.Raycast(origin, along, 20.0f));
    GetParam().change(*parent, *box);
    Steps(1);
    EXPECT_TRUE(world.Raycast(origin, along, 20.0f, engine::Layers::Bit(box->Layer())));
}

const RestCase kCases[] = {
    {"Moved", [](GameObject&, GameObject& b) { b.GetTransform().SetPosition(Vec3(8, 0, 0)); }},
    {"ParentMoved",
     [](GameObject& p, GameObject&) { p.GetTransform().SetPosition(Vec3(3, 0, 0)); }},
    {"ParentScaled",
     [](GameObject& p, GameObject&) { p.GetTransform().SetLocalScale(Vec3(1.6f, 1, 1)); }},
    {"ParentTurned",
     [](GameObject& p, GameObject&) {
         // Unturned the box would sit at (13, 0, 3); turned it sits at (8, 0, -2).
         p.GetTransform().SetPosition(Vec3(8, 0, 3));
         p.GetTransform().SetRotation(engine::Euler(0, 90, 0));
     }},
    {"Resized",
     [](GameObject&, GameObject& b) {
         b.GetComponent<engine::BoxCollider>()->size = Vec3(7.0f, 1, 1);
     }},
    {"CenterMoved",
     [](GameObject&, GameObject& b) {
         b.GetComponent<engine::BoxCollider>()->center = Vec3(3, 0, 0);
     }},
    {"Reparented",
     [](GameObject&, GameObject& b) {
         GameObject* other = b.GetEngine().CreateObject("Other");
         other->GetTransform().SetPosition(Vec3(3, 0, 0));
         b.GetTransform().SetParent(&other->GetTransform(), false);
     }},
    {"LayerChanged",
     [](GameObject&, GameObject& b) {
         b.SetLayer(5);
         b.GetTransform().SetPosition(Vec3(8, 0, 0));
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RestingColliderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ALayerChangeAloneReachesTheRestingShape) {
    GameObject* box = Box("Box", Vec3(0.0f), Vec3(1.0f));
    Steps(3);
    box->SetLayer(5);
    Steps(1);
    EXPECT_TRUE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10.0f, engine::Layers::Bit(5)));
    EXPECT_FALSE(world.Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10.0f, engine::Layers::Bit(0)));
}

// However deep the box hangs, moving any one of its ancestors moves the shape the world sees.
TEST_F(PhysicsTest, AMovedAncestorAtAnyDepthMovesTheRestingShape) {
    for (int depth = 1; depth <= 6; ++depth) {
        for (int moved = 0; moved < depth; ++moved) {
            SCOPED_TRACE("depth " + std::to_string(depth) + ", ancestor " + std::to_string(moved));
            std::vector<GameObject*> chain;
            for (int i = 0; i < depth; ++i) {
                GameObject* link = engine.CreateObject("Link");
                if (i > 0) {
                    link->GetTransform().SetParent(&chain.back()->GetTransform(), false);
                }
                chain.push_back(link);
            }
            GameObject* box = Box("Box", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f));
            box->GetTransform().SetParent(&chain.back()->GetTransform(), false);
            box->GetTransform().SetLocalPosition(Vec3(5.0f, 0.0f, 0.0f));
            Steps(2);
            const Vec3 origin(8.0f, 0.0f, -10.0f);
            const Vec3 along(0.0f, 0.0f, 1.0f);
            ASSERT_FALSE(world.Raycast(origin, along, 20.0f));
            chain[static_cast<size_t>(moved)]->GetTransform().Translate(Vec3(3.0f, 0.0f, 0.0f));
            Steps(1);
            EXPECT_TRUE(world.Raycast(origin, along, 20.0f));
            engine.Destroy(chain.front());
            Steps(1);
        }
    }
}

// A mover standing still keeps its shape too, until something it is made from changes; then
// both the world and the mover's own next Move must start from the changed shape. The mover
// hangs under a parent at the origin; a wall fills x 9.5 to 10.5.
struct StandingCase {
    const char* name;
    float startX;  // where the mover stands before the change
    std::function<void(GameObject& parent, GameObject& mover)> change;
    float rayX;  // a ray along z at this x meets the changed mover (and missed it before)
    float maxX;  // the furthest the mover's origin may get pushing 3 units towards the wall
};

class StandingMoverTest : public PhysicsTest, public ::testing::WithParamInterface<StandingCase> {
protected:
    // The mover, settled after a move and a few steps of standing.
    GameObject* Settled() {
        GameObject* parent = engine.CreateObject("Parent");
        GameObject* mover = Mover("Mover", Vec3(GetParam().startX, 0.0f, 0.0f));
        mover->GetTransform().SetParent(&parent->GetTransform(), true);
        Box("Wall", Vec3(10.0f, 1.0f, 0.0f), Vec3(1.0f, 4.0f, 20.0f));
        Controller(mover).Move(Vec3(0.0f, 0.0f, 0.5f));
        Controller(mover).Move(Vec3(0.0f, 0.0f, -0.5f));
        Steps(3);
        Controller(mover).Move(Vec3(0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(world.Raycast(RayOrigin(), Vec3(0.0f, 0.0f, 1.0f), 20.0f));
        GetParam().change(*parent, *mover);
        return mover;
    }
    Vec3 RayOrigin() const { return Vec3(GetParam().rayX, 1.0f, -10.0f); }
};

TEST_P(StandingMoverTest, TheWorldSeesTheChangedShape) {
    Settled();
    Steps(1);
    EXPECT_TRUE(world.Raycast(RayOrigin(), Vec3(0.0f, 0.0f, 1.0f), 20.0f));
}

TEST_P(StandingMoverTest, ItsNextMoveStartsFromTheChangedShape) {
    GameObject* mover = Settled();
    Controller(mover).Move(Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_LE(mover->GetTransform().Position().x, GetParam().maxX + 1e-3f);
    EXPECT_GT(mover->GetTransform().Position().x, GetParam().maxX - 0.2f);
}

const StandingCase kStandingCases[] = {
    {"Moved", 0.0f, [](GameObject&, GameObject& m) { m.GetTransform().SetPosition(Vec3(8, 0, 0)); },
     8.0f, 9.0f},
    {"ParentMoved", 0.0f,
     [](GameObject& p, GameObject&) { p.GetTransform().SetPosition(Vec3(8, 0, 0)); }, 8.0f, 9.0f},
    {"ParentScaled", 0.0f,
     [](GameObject& p, GameObject&) { p.GetTransform().SetLocalScale(Vec3(2.0f)); }, 0.8f, 3.0f},
    {"Grown", 6.0f,
     [](GameObject&, GameObject& m) {
         m.GetComponent<engine::CharacterController>()->radius = 2.0f;
     },
     7.7f, 7.5f},
    {"CenterMoved", 0.0f,
     [](GameObject&, GameObject& m) {
         m.GetComponent<engine::CharacterController>()->center = Vec3(8, 1, 0);
     },
     8.0f, 1.0f},
    {"Reparented", 0.0f,
     [](GameObject&, GameObject& m) {
         GameObject* other = m.GetEngine().CreateObject("Other");
         other->GetTransform().SetPosition(Vec3(8, 0, 0));
         m.GetTransform().SetParent(&other->GetTransform(), false);
     },
     8.0f, 9.0f},
};

INSTANTIATE_TEST_SUITE_P(Changes, StandingMoverTest, ::testing::ValuesIn(kStandingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
