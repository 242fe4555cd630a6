// A ray walks the grid's cells along itself and stops past its nearest hit. It must find the
// nearest hit whatever cells lie between, however long the ray, from inside a box, straight
// down, along cell borders and through crowds of equal distances.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/detail/collision_world.h"
#include "engine/physics/detail/geometry.h"
#include "engine/physics/layers.h"

namespace physics_test {
namespace {

using engine::Vec3;
using namespace engine::detail;

constexpr float kInf = std::numeric_limits<float>::infinity();

class RayWalkTest : public ::testing::Test {
protected:
    RayWalkTest() : layers(log), world(layers) { log.SetEcho(false); }

    void* Add(const Shape& shape, int layer = 0) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(static_cast<uintptr_t>(shapes.size() + 1));
        def.shape = shape;
        def.layer = layer;
        world.CreateProxy(def);
        shapes.push_back(shape);
        return def.user;
    }
    void* AddBox(const Vec3& center, const Vec3& half, float yaw = 0.0f) {
        return Add(MakeBoxShape(Box{center, half, std::cos(yaw), std::sin(yaw)}));
    }
    // The nearest distance any shape is hit at, by a look at every one; -1 for none.
    float Nearest(const Vec3& origin, const Vec3& dir, float maxDistance) const {
        float best = -1.0f;
        for (const Shape& s : shapes) {
            float t = 0.0f;
            Vec3 n(0.0f);
            if (RaycastShape(origin, dir, maxDistance, s, t, n) && (best < 0.0f || t < best)) {
                best = t;
            }
        }
        return best;
    }

    engine::Log log;
    engine::Layers layers;
    CollisionWorld world;
    std::vector<Shape> shapes;
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 dir;
    float maxDistance;
    int hit;  // which of the row's boxes, or -1 for none
    float distance;
};

// A row of unit boxes along x at z = 0, one every 10 units from x = 10 on, and one turned box.
const RayCase kCases[] = {
    {"AcrossEmptyCells", {-50, 0.5f, 0}, {1, 0, 0}, 100.0f, 0, 59.0f},
    {"VeryLong", {-50, 0.5f, 0}, {1, 0, 0}, 1e30f, 0, 59.0f},
    {"Unlimited", {-50, 0.5f, 0}, {1, 0, 0}, kInf, 0, 59.0f},
    {"FromInsideABox", {10, 0.5f, 0}, {1, 0, 0}, kInf, 1, 9.0f},
    {"ShortOfTheBox", {-50, 0.5f, 0}, {1, 0, 0}, 58.0f, -1, 0.0f},
    {"StraightDown", {30, 5, 0.5f}, {0, -1, 0}, kInf, 2, 3.5f},
    {"AlongACellBorder", {0, 0.5f, 1}, {1, 0, 0}, kInf, 0, 9.0f},
    {"Backwards", {25, 0.5f, 0}, {-1, 0, 0}, kInf, 1, 4.0f},
    {"Missing", {0, 5, 0}, {1, 0, 0}, kInf, -1, 0.0f},
    {"Diagonal", {5, 0.5f, -5}, {0.70710677f, 0, 0.70710677f}, kInf, 0, 5.6568542f},
};

class RayWalkCases : public RayWalkTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayWalkCases, FindsTheNearestBox) {
    std::vector<void*> row;
    for (int i = 0; i < 6; ++i) {
        row.push_back(AddBox(Vec3(10.0f * static_cast<float>(i + 1), 0.5f, 0), Vec3(1.0f)));
    }
    AddBox(Vec3(5, 0.5f, 30), Vec3(3, 1, 0.5f), 0.7f);
    world.Rebuild();
    const RayCase& c = GetParam();
    RayResult r;
    const bool hit = world.Raycast(c.origin, c.dir, c.maxDistance, engine::kAllLayers, true, r);
    ASSERT_EQ(hit, c.hit >= 0);
    if (hit) {
        EXPECT_EQ(r.user, row[static_cast<size_t>(c.hit)]);
        EXPECT_NEAR(r.distance, c.distance, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rays, RayWalkCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayWalkTest, MatchesALookAtEveryShape) {
    std::mt19937 rng(3);
    auto range = [&rng](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    // Crowded and sparse stretches, boxes on cell borders, spheres among them, some faces shared.
    for (int i = 0; i < 150; ++i) {
        const float x = i % 3 == 0 ? std::round(range(-30, 30)) : range(-30, 30);
        const float z = i % 3 == 0 ? std::round(range(-30, 30)) : range(-30, 30);
        if (i % 2 == 0) {
            AddBox(Vec3(x, 0.5f, z), Vec3(range(0.2f, 2), 0.5f, range(0.2f, 2)),
                   i % 4 == 0 ? 0.0f : range(0, 3));
        } else {
            Add(MakeCapsuleShape(Capsule{Vec3(x, range(0, 1), z), range(0, 1), range(0.1f, 0.6f)}));
        }
    }
    world.Rebuild();
    int wrong = 0;
    for (int q = 0; q < 3000; ++q) {
        Vec3 origin(range(-40, 40), range(-1, 2), range(-40, 40));
        Vec3 dir(range(-1, 1), q % 5 == 0 ? 0.0f : range(-0.3f, 0.3f), range(-1, 1));
        if (q % 17 == 0) {
            dir = Vec3(0, -1, 0);
        } else if (q % 11 == 0) {
            dir = Vec3(q % 2 == 0 ? 1.0f : 0.0f, 0, q % 2 == 0 ? 0.0f : -1.0f);
            origin.z = std::round(origin.z);
        }
        dir = glm::normalize(dir);
        const float maxDistance = q % 7 == 0 ? kInf : range(0, 60);
        RayResult r;
        const bool hit = world.Raycast(origin, dir, maxDistance, engine::kAllLayers, true, r);
        const float expected = Nearest(origin, dir, maxDistance);
        if (hit != (expected >= 0.0f) || (hit && r.distance != expected)) {
            ++wrong;
            continue;
        }
        if (hit) {
            // The collider named is one hit at that distance.
            const Shape& s = shapes[reinterpret_cast<uintptr_t>(r.user) - 1];
            float t = 0.0f;
            Vec3 n(0.0f);
            wrong += RaycastShape(origin, dir, maxDistance, s, t, n) && t == r.distance ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RayWalkTest, AMaskedOutNearerBoxIsWalkedPast) {
    Add(MakeBoxShape(Box{Vec3(5, 0.5f, 0), Vec3(1.0f), 1.0f, 0.0f}), 1);
    void* far = Add(MakeBoxShape(Box{Vec3(25, 0.5f, 0), Vec3(1.0f), 1.0f, 0.0f}), 0);
    world.Rebuild();
    RayResult r;
    ASSERT_TRUE(
        world.Raycast(Vec3(0, 0.5f, 0), Vec3(1, 0, 0), kInf, engine::Layers::Bit(0), true, r));
    EXPECT_EQ(r.user, far);
    EXPECT_NEAR(r.distance, 24.0f, 1e-5f);
    EXPECT_FALSE(
        world.Raycast(Vec3(0, 0.5f, 0), Vec3(1, 0, 0), kInf, engine::LayerMask{0}, true, r));
}

}  // namespace
}  // namespace physics_test
