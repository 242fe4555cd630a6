// Proxies move between the resting grid and the moving one as they rest, move, are made, die
// and gain or lose bodies. Whatever grid each sits in, an overlap query must find exactly the
// proxies a look at every live proxy finds.
#include <algorithm>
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

// The test's own copy of one live proxy. Expected results come from shape, so it must stay equal
// to the shape last given to the world. An empty body id means the proxy has no body.
struct Live {
    ProxyId id;
    BodyId body;
    Shape shape;
    uintptr_t user = 0;
};

TEST(RestingGridTest, QueriesFindEveryLiveProxyWhicheverGridItSitsIn) {
    engine::Log log;
    log.SetEcho(false);
    engine::Layers layers(log);
    CollisionWorld world(layers);
    // The fixed seed makes each run of one build draw the same sequence, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    auto range = [&rng](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    auto randomShape = [&] {
        const Vec3 at(range(-20, 20), range(0, 2), range(-20, 20));
        if (range(0, 1) < 0.5f) {
            const float yaw = range(0, 6.28f);
            return MakeBoxShape(Box{at, Vec3(range(0.2f, 3), range(0.2f, 1), range(0.2f, 3)),
                                    std::cos(yaw), std::sin(yaw)});
        }
        return MakeCapsuleShape(Capsule{at, range(0, 1), range(0.1f, 1)});
    };
    std::vector<Live> live;
    uintptr_t nextUser = 1;
    // User values start at 1 and are not reused, so a destroyed proxy that a query still finds
    // cannot pass for a newer one.
    auto create = [&] {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(nextUser);
        def.bodyKey = nextUser;
        def.shape = randomShape();
        live.push_back({world.CreateProxy(def), {}, def.shape, nextUser++});
    };
    for (int i = 0; i < 120; ++i) {
        create();
    }
    int mismatches = 0;
    for (int step = 0; step < 1000; ++step) {
        // Busy stretches and lone changes between quiet ones, so proxies settle and unsettle,
        // and a single move may be all that changes a grid.
        const int changes = step % 100 < 10 ? 6 : (step % 7 == 0 ? 1 : 0);
        // Step 105 makes six changes, step 112 one and step 113 none. The emptiness check also
        // keeps the modulo below from dividing by zero.
        for (int c = 0; c < changes && !live.empty(); ++c) {
            Live& l = live[static_cast<size_t>(rng() % live.size())];
            switch (rng() % 5) {
                case 0:
                    l.shape = randomShape();
                    world.SetPose(l.id, l.shape, 0);
                    break;
                case 1:
                    if (!l.body) {
                        l.body = world.CreateBody();
                        world.Body(l.body).kinematic = true;
                        world.Attach(l.id, l.body);
                    } else {
                        world.DestroyBody(l.body);
                        l.body = {};
                    }
                    break;
                case 2: {
                    world.DestroyProxy(l.id);
                    if (l.body) {
                        world.DestroyBody(l.body);
                    }
                    // The last record fills the gap, so removal shifts nothing. The body had to go
                    // first, because its id is lost here.
                    l = live.back();
                    live.pop_back();
                    break;
                }
                default:
                    // Growing the vector may move its storage and leave l dangling, so l must not
                    // be used after this call.
                    create();
                    break;
            }
        }
        // Recorded shapes are not read back after the step, so the comparison relies on nothing
        // moving here: bodies are kinematic and the vector passed is zero.
        world.Step(0.02f, Vec3(0.0f));
        for (int q = 0; q < 4; ++q) {
            const Vec3 center(range(-22, 22), range(0, 2), range(-22, 22));
            const float radius = q == 3 ? 30.0f : range(0.5f, 4);
            std::vector<void*> found =
                world.OverlapSphere(center, radius, engine::kAllLayers, true);
            std::vector<void*> expected;
            for (const Live& l : live) {
                // A capsule of zero length is a sphere. The comparison is strict, so a shape that
                // only touches is not expected.
                if (CapsuleContact(Capsule{center, 0.0f, radius}, l.shape).distance < radius) {
                    expected.push_back(reinterpret_cast<void*>(l.user));
                }
            }
            // The two lists come in different orders. Sorting whole lists, duplicates included,
            // makes a proxy reported twice count as a mismatch.
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            mismatches += found != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace physics_test
