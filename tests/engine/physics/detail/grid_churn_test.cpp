// The grid keeps what it holds between steps and refiles only what changed: proxies made, moved
// across cells, given or robbed of bodies, and destroyed (their slots handed out again). Whatever
// way the grid came to hold its contents, queries and pairs must find exactly what a look at
// every live proxy finds, and the order of a query must depend only on what it holds.
#include <algorithm>
#include <random>
#include <set>
#include <utility>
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

struct Live {
    ProxyId id;
    BodyId body;
    Shape shape;
    uintptr_t user = 0;
    bool trigger = false;
    int layer = 0;
};

class ChurnTest : public ::testing::Test {
protected:
    ChurnTest() : layers(log), world(layers) {
        log.SetEcho(false);
        // Like projectiles, layer 1 ignores itself: pairs across layers are looked for from one
        // side only.
        layers.IgnoreLayerCollision(1, 1);
    }

    float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    Shape RandomShape() {
        const Vec3 at(Range(-20, 20), Range(0, 2), Range(-20, 20));
        if (Range(0, 1) < 0.5f) {
            const float yaw = Range(0, 6.28f);
            return MakeBoxShape(Box{at, Vec3(Range(0.2f, 3), Range(0.2f, 1), Range(0.2f, 3)),
                                    std::cos(yaw), std::sin(yaw)});
        }
        return MakeCapsuleShape(Capsule{at, Range(0, 1), Range(0.1f, 1)});
    }
    void Create() {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(nextUser);
        def.bodyKey = nextUser;
        def.shape = RandomShape();
        def.trigger = Range(0, 1) < 0.5f;
        def.layer = static_cast<int>(rng() % 3);
        live.push_back({world.CreateProxy(def), {}, def.shape, nextUser++, def.trigger, def.layer});
    }
    // A few changes of every kind, the moves small enough to cross a cell now and then.
    void Churn(int changes) {
        for (int c = 0; c < changes && !live.empty(); ++c) {
            Live& l = live[static_cast<size_t>(rng() % live.size())];
            switch (rng() % 6) {
                case 0:
                    l.shape = RandomShape();
                    world.SetPose(l.id, l.shape, l.layer);
                    break;
                case 1:
                    l.shape = Translated(l.shape, Vec3(Range(-0.7f, 0.7f), 0, Range(-0.7f, 0.7f)));
                    world.SetPose(l.id, l.shape, l.layer);
                    break;
                case 2:
                    if (!l.body) {
                        l.body = world.CreateBody();
                        world.Body(l.body).kinematic = true;
                        world.Attach(l.id, l.body);
                    } else {
                        world.DestroyBody(l.body);
                        l.body = {};
                    }
                    break;
                case 3:
                    world.DestroyProxy(l.id);
                    if (l.body) {
                        world.DestroyBody(l.body);
                    }
                    l = live.back();
                    live.pop_back();
                    break;
                default:
                    Create();
                    break;
            }
        }
    }
    // Pairs of a trigger and another proxy, one of them on a body, that overlap.
    std::set<std::pair<uintptr_t, uintptr_t>> ExpectedPairs() const {
        std::set<std::pair<uintptr_t, uintptr_t>> out;
        for (size_t i = 0; i < live.size(); ++i) {
            for (size_t j = i + 1; j < live.size(); ++j) {
                // The moving side (the lower slot of two) is the one tested against the other.
                const Live* a = &live[i];
                const Live* b = &live[j];
                if (!a->body || (b->body && b->id.index < a->id.index)) {
                    std::swap(a, b);
                }
                if ((a->trigger || b->trigger) && a->body && layers.Collide(a->layer, b->layer) &&
                    Overlap(a->shape, b->shape)) {
                    out.insert({std::min(a->user, b->user), std::max(a->user, b->user)});
                }
            }
        }
        return out;
    }
    static std::pair<uintptr_t, uintptr_t> PairUsers(const CollisionWorld& w, uint64_t key) {
        const auto a = reinterpret_cast<uintptr_t>(w.KeyUser(static_cast<uint32_t>(key >> 32)));
        const auto b = reinterpret_cast<uintptr_t>(w.KeyUser(static_cast<uint32_t>(key)));
        return std::make_pair(std::min(a, b), std::max(a, b));
    }
    void Track(std::set<std::pair<uintptr_t, uintptr_t>>& touching) {
        auto users = [this](uint64_t key) {
            const auto a =
                reinterpret_cast<uintptr_t>(world.KeyUser(static_cast<uint32_t>(key >> 32)));
            const auto b = reinterpret_cast<uintptr_t>(world.KeyUser(static_cast<uint32_t>(key)));
            return std::make_pair(std::min(a, b), std::max(a, b));
        };
        for (uint64_t key : world.EndedPairs()) {
            const auto a = static_cast<uint32_t>(key >> 32);
            const auto b = static_cast<uint32_t>(key);
            if (world.IsKeyAlive(a) && world.IsKeyAlive(b)) {
                touching.erase(users(key));
            }
        }
        for (uint64_t key : world.BeganPairs()) {
            touching.insert(users(key));
        }
    }

    engine::Log log;
    engine::Layers layers;
    CollisionWorld world;
    std::mt19937 rng{7};
    std::vector<Live> live;
    uintptr_t nextUser = 1;
};

TEST_F(ChurnTest, QueriesAndPairsFindEveryLiveProxyAsTheGridChanges) {
    for (int i = 0; i < 120; ++i) {
        Create();
    }
    std::set<std::pair<uintptr_t, uintptr_t>> touching;
    int queryMismatches = 0;
    int pairMismatches = 0;
    for (int step = 0; step < 1000; ++step) {
        // Busy stretches and lone changes between quiet ones.
        Churn(step % 100 < 10 ? 6 : (step % 7 == 0 ? 1 : 0));
        // A dead proxy leaves its pairs silently; only pairs of live ones are compared.
        world.Step(0.02f, Vec3(0.0f));
        Track(touching);
        std::set<std::pair<uintptr_t, uintptr_t>> alive;
        for (const auto& p : touching) {
            const bool a = std::any_of(live.begin(), live.end(),
                                       [&](const Live& l) { return l.user == p.first; });
            const bool b = std::any_of(live.begin(), live.end(),
                                       [&](const Live& l) { return l.user == p.second; });
            if (a && b) {
                alive.insert(p);
            }
        }
        touching = alive;
        pairMismatches += touching != ExpectedPairs() ? 1 : 0;
        for (int q = 0; q < 4; ++q) {
            const Vec3 center(Range(-22, 22), Range(0, 2), Range(-22, 22));
            const float radius = q == 3 ? 30.0f : Range(0.5f, 4);
            std::vector<void*> found =
                world.OverlapSphere(center, radius, engine::kAllLayers, true);
            std::vector<void*> expected;
            for (const Live& l : live) {
                if (CapsuleContact(Capsule{center, 0.0f, radius}, l.shape).distance < radius) {
                    expected.push_back(reinterpret_cast<void*>(l.user));
                }
            }
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            queryMismatches += found != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(queryMismatches, 0);
    EXPECT_EQ(pairMismatches, 0);
}

TEST_F(ChurnTest, QueryOrderDependsOnlyOnWhatTheGridHolds) {
    // The same proxies in the same slots, once made in place and once made elsewhere and
    // moved in over many steps: every query must list them in one order.
    CollisionWorld moved(layers);
    std::vector<Shape> shapes;
    for (int i = 0; i < 150; ++i) {
        // Crowded: many share a cell, so buckets outgrow their own room.
        const Vec3 at(Range(-3, 3), Range(0, 1), Range(-3, 3));
        shapes.push_back(MakeCapsuleShape(Capsule{at, 0.0f, Range(0.1f, 0.5f)}));
    }
    std::vector<ProxyId> ids;
    for (size_t i = 0; i < shapes.size(); ++i) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(i + 1);
        def.shape = shapes[i];
        world.CreateProxy(def);
        def.shape = Translated(shapes[i], Vec3(Range(-40, 40), 0, Range(-40, 40)));
        ids.push_back(moved.CreateProxy(def));
    }
    world.Rebuild();
    for (int step = 0; step < 20; ++step) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            const float f = static_cast<float>(step + 1) / 20.0f;
            const Shape& from = moved.GetShape(ids[i]);
            const Vec3 towards = (shapes[i].capsule.base - from.capsule.base) * f;
            moved.SetPose(ids[i], step == 19 ? shapes[i] : Translated(from, towards), 0);
        }
        moved.Step(0.02f, Vec3(0.0f));
    }
    size_t listed = 0;
    for (int q = 0; q < 50; ++q) {
        const Vec3 center(Range(-4, 4), 0.5f, Range(-4, 4));
        const float radius = Range(0.5f, 5);
        const std::vector<void*> a = world.OverlapSphere(center, radius, engine::kAllLayers, true);
        const std::vector<void*> b = moved.OverlapSphere(center, radius, engine::kAllLayers, true);
        ASSERT_EQ(a, b) << "query " << q;
        listed += a.size();
    }
    EXPECT_GT(listed, 500u);
}

TEST_F(ChurnTest, CrowdsThatThinOutAndGatherAgainListLikeAFreshGrid) {
    // A crowd in a few cells makes buckets outgrow their own room; scattering most of it and
    // gathering it again, over and over, moves ids out of the buckets and back. The same
    // proxies filed once in place must come out of every query in one order.
    CollisionWorld fresh(layers);
    std::vector<Shape> shapes;
    for (int i = 0; i < 120; ++i) {
        const Vec3 at(Range(-2, 2), Range(0, 1), Range(-2, 2));
        shapes.push_back(MakeCapsuleShape(Capsule{at, 0.0f, Range(0.05f, 0.3f)}));
    }
    std::vector<ProxyId> ids;
    for (size_t i = 0; i < shapes.size(); ++i) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(i + 1);
        def.shape = shapes[i];
        fresh.CreateProxy(def);
        ids.push_back(world.CreateProxy(def));
    }
    fresh.Rebuild();
    for (int round = 0; round < 12; ++round) {
        // Scattered (a few stay behind, more each round), then gathered back in place.
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (static_cast<int>(i % 12) > round) {
                world.SetPose(ids[i],
                              Translated(shapes[i], Vec3(Range(-60, 60), 0, Range(-60, 60))), 0);
            }
        }
        world.Step(0.02f, Vec3(0.0f));
        for (size_t i = 0; i < shapes.size(); ++i) {
            world.SetPose(ids[i], shapes[i], 0);
        }
        world.Step(0.02f, Vec3(0.0f));
        for (int q = 0; q < 10; ++q) {
            const Vec3 center(Range(-3, 3), 0.5f, Range(-3, 3));
            const float radius = Range(0.3f, 3);
            ASSERT_EQ(world.OverlapSphere(center, radius, engine::kAllLayers, true),
                      fresh.OverlapSphere(center, radius, engine::kAllLayers, true))
                << "round " << round << " query " << q;
        }
    }
}

TEST_F(ChurnTest, MoversAreFoundWhereTheyAreWhetherOrNotTheyMovedSinceTheStep) {
    // Character movers are filed at each step but may be moved before the next one: queries
    // must find each at its latest pose, never at one it left, right after a step or not.
    for (int i = 0; i < 40; ++i) {
        Create();
    }
    std::vector<Live> movers;
    for (int i = 0; i < 12; ++i) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(nextUser);
        def.bodyKey = nextUser;
        def.shape = MakeCapsuleShape(Capsule{Vec3(Range(-20, 20), 0, Range(-20, 20)), 1, 0.4f});
        def.layer = 3;  // none of the others
        def.mover = true;
        movers.push_back({world.CreateProxy(def), {}, def.shape, nextUser++, false, 3});
    }
    int misfits = 0;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        if (round % 3 != 0) {
            world.Step(0.02f, Vec3(0.0f));
        }
        // Some move by a step's worth, some jump far, some stay.
        for (Live& m : movers) {
            const int how = static_cast<int>(rng() % 4);
            if (how == 0) {
                m.shape = Translated(m.shape, Vec3(Range(-0.3f, 0.3f), 0, Range(-0.3f, 0.3f)));
            } else if (how == 1) {
                m.shape.capsule.base = Vec3(Range(-20, 20), 0, Range(-20, 20));
            }
            if (how < 2 || round % 5 == 0) {
                world.SetPose(m.id, m.shape, m.layer);
            }
        }
        for (int q = 0; q < 4; ++q) {
            const Live& near = movers[rng() % movers.size()];
            const Vec3 center = near.shape.capsule.base + Vec3(Range(-1, 1), 0.5f, Range(-1, 1));
            const float radius = Range(0.3f, 2.0f);
            std::vector<void*> got =
                world.OverlapSphere(center, radius, engine::Layers::Bit(3), false);
            std::vector<void*> expected;
            for (const Live& m : movers) {
                if (CapsuleContact(Capsule{center, 0.0f, radius}, m.shape).distance < radius) {
                    expected.push_back(reinterpret_cast<void*>(m.user));
                }
            }
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
            misfits += got != expected ? 1 : 0;
            found += static_cast<int>(got.size());

            // A ray at the mover from outside: the nearest hit is the nearest shape's.
            const Vec3 origin = center + Vec3(Range(-6, 6), 0, Range(-6, 6));
            const Vec3 dir = glm::normalize(near.shape.capsule.base + Vec3(0, 0.5f, 0) - origin);
            RayResult hit;
            const bool any = world.Raycast(origin, dir, 20.0f, engine::Layers::Bit(3), false, hit);
            float best = 20.0f;
            uintptr_t bestUser = 0;
            for (const Live& m : movers) {
                float t = 0.0f;
                Vec3 n(0.0f);
                if (RaycastShape(origin, dir, best, m.shape, t, n) && (bestUser == 0 || t < best)) {
                    best = t;
                    bestUser = m.user;
                }
            }
            misfits +=
                any != (bestUser != 0) || (any && reinterpret_cast<uintptr_t>(hit.user) != bestUser)
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(misfits, 0);
    EXPECT_GT(found, 300);
}

TEST_F(ChurnTest, APosePutFromOutsideForgetsHowTheLatestStepMovedIt) {
    // A sensor flung through a thin turned wall within one step meets it on the way. Put back
    // from outside where its bounds still meet the wall's but its shape does not, and held
    // there, it must leave the wall, not sweep along the path it took before.
    ProxyDef wall;
    wall.user = reinterpret_cast<void*>(nextUser++);
    wall.bodyKey = 1;
    const float turn = 0.70710678f;
    wall.shape = MakeBoxShape(Box{Vec3(0, 0, 0), Vec3(0.05f, 2, 2), turn, turn});
    world.CreateProxy(wall);
    ProxyDef def;
    def.user = reinterpret_cast<void*>(nextUser++);
    def.bodyKey = 2;
    def.shape = MakeCapsuleShape(Capsule{Vec3(-1, 0, 0), 0, 0.2f});
    def.trigger = true;
    const ProxyId sensor = world.CreateProxy(def);
    const BodyId body = world.CreateBody();
    world.Body(body).useGravity = false;
    world.Body(body).velocity = Vec3(100, 0, 0);  // 2 units a step
    world.Attach(sensor, body);

    std::set<std::pair<uintptr_t, uintptr_t>> touching;
    world.Step(0.02f, Vec3(0.0f));
    Track(touching);
    EXPECT_EQ(touching.size(), 1u);  // passed through it

    world.Body(body).kinematic = true;
    const Shape beside = MakeCapsuleShape(Capsule{Vec3(1.2f, 0, -1.2f), 0, 0.2f});
    ASSERT_FALSE(Overlap(beside, wall.shape));
    for (int step = 0; step < 2; ++step) {
        world.SetPose(sensor, beside, 0);
        world.Step(0.02f, Vec3(0.0f));
        Track(touching);
        EXPECT_TRUE(touching.empty()) << "step " << step;
    }
}

TEST_F(ChurnTest, LargeRestingShapesPairWhereATriggerIsInvolved) {
    // A floor and a zone too large for cells, each met by a solid and a trigger moving body:
    // every pair with a trigger in it is found, the solid on the solid floor is no pair.
    auto make = [&](const Shape& shape, bool trigger, bool moving) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(nextUser);
        def.bodyKey = nextUser++;
        def.shape = shape;
        def.trigger = trigger;
        const ProxyId id = world.CreateProxy(def);
        if (moving) {
            const BodyId body = world.CreateBody();
            world.Body(body).kinematic = true;
            world.Attach(id, body);
        }
        return reinterpret_cast<uintptr_t>(def.user);
    };
    const uintptr_t floor =
        make(MakeBoxShape(Box{Vec3(0, -1, 0), Vec3(80, 1, 80), 1, 0}), false, false);
    const uintptr_t zone =
        make(MakeBoxShape(Box{Vec3(0, 1, 0), Vec3(70, 1, 70), 1, 0}), true, false);
    const uintptr_t solid = make(MakeCapsuleShape(Capsule{Vec3(3, 0.2f, 4), 1, 0.3f}), false, true);
    const uintptr_t sensor =
        make(MakeCapsuleShape(Capsule{Vec3(-5, 0.1f, 2), 0, 0.2f}), true, true);
    std::set<std::pair<uintptr_t, uintptr_t>> touching;
    world.Step(0.02f, Vec3(0.0f));
    Track(touching);
    EXPECT_EQ(touching, (std::set<std::pair<uintptr_t, uintptr_t>>{
                            {floor, sensor}, {zone, solid}, {zone, sensor}}));
}

TEST_F(ChurnTest, RestingShapesStillForStepsPairAsTheyAreAfterAnyChange) {
    // Resting shapes that stand still for a few steps are looked up in a packed copy; a change
    // to one of them, whether it refiles it or not (a new layer or trigger flag on the same
    // box), must show in the very next step's pairs.
    enum Change { kTrigger, kLayer, kMovedAway, kMovedIn, kDestroyed, kGivenBody, kNewNeighbour };
    for (const Change change :
         {kTrigger, kLayer, kMovedAway, kMovedIn, kDestroyed, kGivenBody, kNewNeighbour}) {
        SCOPED_TRACE(static_cast<int>(change));
        live.clear();
        CollisionWorld w(layers);
        layers.IgnoreLayerCollision(1, 2);
        auto make = [&](const Shape& shape, bool trigger, int layer, bool moving) {
            ProxyDef def;
            def.user = reinterpret_cast<void*>(nextUser);
            def.bodyKey = nextUser;
            def.shape = shape;
            def.trigger = trigger;
            def.layer = layer;
            Live l{w.CreateProxy(def), {}, shape, nextUser++, trigger, layer};
            if (moving) {
                l.body = w.CreateBody();
                w.Body(l.body).kinematic = true;
                w.Attach(l.id, l.body);
            }
            live.push_back(l);
        };
        const Shape box = MakeBoxShape(Box{Vec3(0, 0.5f, 0), Vec3(1.5f, 0.5f, 1.5f), 1, 0});
        make(box, false, 0, false);
        make(MakeBoxShape(Box{Vec3(6, 0.5f, 0), Vec3(1, 0.5f, 1), 0.8f, 0.6f}), false, 0, false);
        make(MakeCapsuleShape(Capsule{Vec3(-1, 0.3f, 0), 0, 0.2f}), true, 1, true);
        make(MakeCapsuleShape(Capsule{Vec3(1, 0, 0.5f), 1, 0.3f}), false, 1, true);
        std::set<std::pair<uintptr_t, uintptr_t>> touching;
        for (int step = 0; step < 8; ++step) {
            if (step == 4) {
                Live& b = live[0];
                switch (change) {
                    case kTrigger:
                        b.trigger = true;
                        w.SetTrigger(b.id, true);
                        break;
                    case kLayer:
                        b.layer = 2;
                        w.SetPose(b.id, b.shape, 2);
                        break;
                    case kMovedAway:
                        b.shape = Translated(b.shape, Vec3(0, 0, 20));
                        w.SetPose(b.id, b.shape, b.layer);
                        break;
                    case kMovedIn:
                        // The far box, onto the sensor's way.
                        live[1].shape.box.center = Vec3(-0.5f, 0.5f, 0);
                        w.SetPose(live[1].id, live[1].shape, live[1].layer);
                        break;
                    case kDestroyed:
                        w.DestroyProxy(b.id);
                        live.erase(live.begin());
                        break;
                    case kGivenBody:
                        b.body = w.CreateBody();
                        w.Body(b.body).kinematic = true;
                        w.Attach(b.id, b.body);
                        break;
                    case kNewNeighbour:
                        make(MakeBoxShape(Box{Vec3(-0.5f, 0.5f, 0), Vec3(0.5f), 1, 0}), false, 0,
                             false);
                        break;
                }
            }
            // The movers sway across a cell boundary and back.
            for (Live& l : live) {
                if (l.body && l.layer == 1) {
                    l.shape = Translated(l.shape, Vec3(step % 2 == 0 ? 1.0f : -1.0f, 0, 0));
                    w.SetPose(l.id, l.shape, l.layer);
                }
            }
            w.Step(0.02f, Vec3(0.0f));
            for (uint64_t key : w.EndedPairs()) {
                touching.erase(PairUsers(w, key));
            }
            for (uint64_t key : w.BeganPairs()) {
                touching.insert(PairUsers(w, key));
            }
            std::set<std::pair<uintptr_t, uintptr_t>> alive;
            for (const auto& p : touching) {
                auto has = [&](uintptr_t u) {
                    return std::any_of(live.begin(), live.end(),
                                       [&](const Live& l) { return l.user == u; });
                };
                if (has(p.first) && has(p.second)) {
                    alive.insert(p);
                }
            }
            touching = alive;
            ASSERT_EQ(touching, ExpectedPairs()) << "step " << step;
        }
        layers.IgnoreLayerCollision(1, 2, false);
    }
}

TEST_F(ChurnTest, RestingBoxesFarAwayInSharedBucketsMakeNoPairs) {
    // Resting boxes are filed by cell position, so cells 128 units (64 cells) apart share a
    // bucket: boxes there, one reaching back across the whole stretch, must pair only where
    // their shapes meet the sensor.
    const Vec3 at(3.0f, 0.5f, -5.0f);
    auto box = [&](const Vec3& center, const Vec3& half) {
        ProxyDef def;
        def.user = reinterpret_cast<void*>(nextUser);
        def.bodyKey = nextUser++;
        def.shape = MakeBoxShape(Box{center, half, 1.0f, 0.0f});
        def.layer = 0;
        world.CreateProxy(def);
    };
    box(at + Vec3(128.0f, 0.0f, 0.0f), Vec3(1.0f));
    box(at + Vec3(0.0f, 0.0f, 128.0f), Vec3(1.0f));
    box(at + Vec3(128.0f, 0.0f, -128.0f), Vec3(3.0f, 1.0f, 3.0f));
    box(at + Vec3(64.0f, 0.0f, 0.0f), Vec3(64.5f, 1.0f, 0.5f));  // from x-0.5 to x+128.5
    const uintptr_t far = nextUser;
    box(at + Vec3(1.5f, 0.0f, 0.0f), Vec3(1.0f));  // beside the sensor, apart
    ProxyDef def;
    def.user = reinterpret_cast<void*>(nextUser);
    def.bodyKey = nextUser++;
    def.shape = MakeCapsuleShape(Capsule{at, 0.0f, 0.2f});
    def.trigger = true;
    def.layer = 0;
    const ProxyId sensor = world.CreateProxy(def);
    const BodyId body = world.CreateBody();
    world.Body(body).kinematic = true;
    world.Attach(sensor, body);

    std::set<std::pair<uintptr_t, uintptr_t>> touching;
    world.Step(0.02f, Vec3(0.0f));
    Track(touching);
    // Only the long box reaches the sensor.
    EXPECT_EQ(touching, (std::set<std::pair<uintptr_t, uintptr_t>>{{far - 1, far + 1}}));

    // Moved onto the box beside it, and a tile on, where only far ones share its buckets.
    world.SetPose(sensor, MakeCapsuleShape(Capsule{at + Vec3(1.5f, 0.0f, 0.9f), 0.0f, 0.2f}), 0);
    world.Step(0.02f, Vec3(0.0f));
    Track(touching);
    EXPECT_EQ(touching, (std::set<std::pair<uintptr_t, uintptr_t>>{{far, far + 1}}));
    world.SetPose(sensor, MakeCapsuleShape(Capsule{at + Vec3(0.0f, 0.0f, -128.0f), 0.0f, 0.2f}), 0);
    world.Step(0.02f, Vec3(0.0f));
    Track(touching);
    EXPECT_TRUE(touching.empty());
}

}  // namespace
}  // namespace physics_test
