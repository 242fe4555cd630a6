// A resting collider's shape is made again only when something it is made from changed. Each
// case changes one such thing after the shape has settled, steps once, and casts a ray that
// only the changed shape meets.
#include <functional>
#include <string>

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

}  // namespace
}  // namespace physics_test
