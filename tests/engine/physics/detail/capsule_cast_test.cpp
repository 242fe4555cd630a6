// The capsule cast of the collision world: the first thing in the way of a moved capsule, with
// the masks, the trigger choice and the capsule's own proxy left out.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/detail/collision_world.h"
#include "engine/physics/layers.h"

namespace physics_test {
namespace {

using engine::Vec3;
using namespace engine::detail;

void* User(int i) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(i));
}

class CapsuleCastTest : public ::testing::Test {
protected:
    CapsuleCastTest() : layers(log), world(layers) {
        log.SetEcho(false);
        // A wall across +z at z = 5 (faces at 4.5 and 5.5), a trigger sphere at x = 3 on layer 2.
        ProxyDef wall;
        wall.user = User(1);
        wall.bodyKey = 1;
        wall.shape = MakeBoxShape(Box{Vec3(0, 1, 5), Vec3(3, 1, 0.5f), 1.0f, 0.0f});
        world.CreateProxy(wall);
        ProxyDef sensor;
        sensor.user = User(2);
        sensor.bodyKey = 2;
        sensor.shape = MakeCapsuleShape(Capsule{Vec3(3, 0.5f, 0), 0.0f, 0.5f});
        sensor.layer = 2;
        sensor.trigger = true;
        world.CreateProxy(sensor);
        ProxyDef self;
        self.user = User(3);
        self.bodyKey = 3;
        self.shape = MakeCapsuleShape(Mover(Vec3(0)));
        self.mover = true;
        selfId = world.CreateProxy(self);
    }

    static Capsule Mover(const Vec3& base) { return Capsule{base + Vec3(0, 0.5f, 0), 1.0f, 0.5f}; }

    engine::Log log;
    engine::Layers layers;
    CollisionWorld world;
    ProxyId selfId;
};

struct CastCase {
    const char* name;
    Vec3 from;
    Vec3 motion;
    engine::LayerMask mask;
    bool triggers;
    int user;        // 0: nothing in the way
    float fraction;  // of the motion
    Vec3 normal;
};

class CapsuleCastCases : public CapsuleCastTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CapsuleCastCases, FindsTheFirstThingInTheWay) {
    const CastCase& c = GetParam();
    CastResult r;
    const bool hit = world.CapsuleCast(selfId, Mover(c.from), c.motion, c.mask, c.triggers, r);
    ASSERT_EQ(hit, c.user != 0);
    if (!hit) {
        return;
    }
    EXPECT_EQ(r.user, User(c.user));
    EXPECT_NEAR(r.fraction, c.fraction, 1e-3f);
    EXPECT_NEAR(r.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(r.normal.z, c.normal.z, 1e-3f);
}

const CastCase kCases[] = {
    // Front face at 4.5, radius 0.5: touches after 4 of 8 units.
    {"IntoTheWall", Vec3(0), Vec3(0, 0, 8), engine::kAllLayers, false, 1, 0.5f, Vec3(0, 0, -1)},
    {"ShortOfTheWall", Vec3(0), Vec3(0, 0, 3.9f), engine::kAllLayers, false, 0, 0, Vec3(0)},
    {"AwayFromTheWall", Vec3(0), Vec3(0, 0, -8), engine::kAllLayers, false, 0, 0, Vec3(0)},
    {"WallMaskedOut", Vec3(0), Vec3(0, 0, 8), engine::Layers::Bit(2), true, 0, 0, Vec3(0)},
    // Sensor at x = 3, radii 0.5 + 0.5: touches after 2 of 4 units, when triggers are seen.
    {"TriggerSeen", Vec3(0), Vec3(4, 0, 0), engine::kAllLayers, true, 2, 0.5f, Vec3(-1, 0, 0)},
    {"TriggerIgnored", Vec3(0), Vec3(4, 0, 0), engine::kAllLayers, false, 0, 0, Vec3(0)},
    // Resting against the wall: pushing in stops at once, sliding along it goes free.
    {"RestingAndPushing", Vec3(0, 0, 4.0f), Vec3(0, 0, 1), engine::kAllLayers, false, 1, 0.0f,
     Vec3(0, 0, -1)},
    {"RestingAndSliding", Vec3(-1, 0, 4.0f), Vec3(-1, 0, 0), engine::kAllLayers, false, 0, 0,
     Vec3(0)},
};

INSTANTIATE_TEST_SUITE_P(Casts, CapsuleCastCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
