// One physics step of a busy room: 60 solid colliders, 10 movers walking, 300 trigger
// projectiles in flight, 30 sphere overlaps and 30 ray casts. Reports the heap allocations of
// a steady-state step, counted by the counting global operator new.

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr float kHalfX = 10.0f;  // the room is 20 x 30 units
constexpr float kHalfZ = 15.0f;

// The whole scene plus one step of it. The constructor builds everything once; Step() then only
// moves, simulates and queries, so a count taken around Step() leaves out the setup.
struct Room {
    engine::Engine engine;
    // Bound by asking `engine` for the system, so `engine` has to stay declared above it: members
    // are initialised in declaration order.
    engine::PhysicsWorld& world = engine.GetSystem<engine::PhysicsWorld>();
    std::vector<engine::CharacterController*> movers;
    std::vector<Vec3> moverVelocity;
    std::vector<engine::Transform*> shots;
    std::array<Vec3, 30> probes{};
    std::array<Vec3, 30> rays{};
    std::vector<engine::Collider*> overlaps;
    int frame = 0;

    Room() {
        engine.GetLog().SetEcho(false);
        // A fixed seed, so every Room built by one binary gets the same layout and its runs can be
        // compared.
        std::mt19937 rng(42);
        auto range = [&rng](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(rng);
        };
        world.SetLayerName(8, "Projectile");
        // Shots do not collide with each other. With 300 of them that takes 300 * 299 / 2 = 44850
        // possible pairs out of the measurement.
        world.IgnoreLayerCollision(8, 8);

        auto solid = [this](const Vec3& p) {
            engine::GameObject* go = engine.CreateObject("Solid");
            go->GetTransform().SetPosition(p);
            return go;
        };
        solid(Vec3(0.0f, -0.5f, 0.0f))
            ->AddComponent<engine::BoxCollider>(Vec3(2 * kHalfX, 1, 2 * kHalfZ));
        solid(Vec3(kHalfX, 1.5f, 0.0f))
            ->AddComponent<engine::BoxCollider>(Vec3(0.3f, 3, 2 * kHalfZ));
        solid(Vec3(-kHalfX, 1.5f, 0.0f))
            ->AddComponent<engine::BoxCollider>(Vec3(0.3f, 3, 2 * kHalfZ));
        solid(Vec3(0.0f, 1.5f, kHalfZ))
            ->AddComponent<engine::BoxCollider>(Vec3(2 * kHalfX, 3, 0.3f));
        solid(Vec3(0.0f, 1.5f, -kHalfZ))
            ->AddComponent<engine::BoxCollider>(Vec3(2 * kHalfX, 3, 0.3f));
        // With the floor and four walls above, these 55 make the 60 solids. i % 3 deals them out
        // as 19 turned boxes, 18 capsules and 18 spheres.
        for (int i = 0; i < 55; ++i) {
            engine::GameObject* go = solid(Vec3(range(-8, 8), 1.0f, range(-13, 13)));
            switch (i % 3) {
                case 0:
                    go->GetTransform().SetRotation(engine::Euler(0.0f, range(0, 90), 0.0f));
                    go->AddComponent<engine::BoxCollider>(Vec3(range(0.5f, 2), 2, range(0.3f, 2)));
                    break;
                case 1:
                    go->AddComponent<engine::CapsuleCollider>(range(0.3f, 0.8f), 2.0f);
                    break;
                default:
                    go->AddComponent<engine::SphereCollider>(range(0.3f, 0.8f));
                    break;
            }
        }
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* go = engine.CreateObject("Mover");
            go->GetTransform().SetPosition(Vec3(range(-8, 8), 0.1f, range(-13, 13)));
            movers.push_back(
                go->AddComponent<engine::CharacterController>(0.5f, 2.0f, Vec3(0, 1, 0)));
            const float a = range(0.0f, 6.28f);
            // The factor 4 applies to y as well: 4 units/s along the ground with 0.4 units/s
            // downwards, so a step asks for 0.08 units of walking.
            moverVelocity.push_back(Vec3(std::cos(a), -0.1f, std::sin(a)) * 4.0f);
        }
        for (int i = 0; i < 300; ++i) {
            engine::GameObject* go = engine.CreateObject("Shot");
            go->SetLayer(8);
            go->GetTransform().SetPosition(Vec3(range(-9, 9), range(0.3f, 2), range(-14, 14)));
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->useGravity = false;
            const float a = range(0.0f, 6.28f);
            // 20 units/s is 0.4 units a step, four times the shot's radius of 0.1.
            body->velocity = Vec3(std::cos(a), 0.0f, std::sin(a)) * 20.0f;
            go->AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
            // The address is kept for the life of the room, so shots must not be destroyed while
            // Step() is still used.
            shots.push_back(&go->GetTransform());
        }
        // One index serves both queries: ray i starts at the centre of probe sphere i.
        for (size_t i = 0; i < probes.size(); ++i) {
            probes[i] = Vec3(range(-9, 9), 0.5f, range(-14, 14));
            const float a = range(0.0f, 6.28f);
            rays[i] = Vec3(std::cos(a), 0.0f, std::sin(a));
        }
        // Room for 64 results up front; Step() hands this same vector to every sphere query
        // instead of a fresh one.
        overlaps.reserve(64);
    }

    void Step() {
        ++frame;
        for (size_t i = 0; i < movers.size(); ++i) {
            // Turn now and then so that the movers keep walking into things.
            if ((frame + static_cast<int>(i) * 7) % 40 == 0) {
                // A quarter turn about y, (x, z) to (-z, x), with the downward part kept. The
                // factor 7 staggers the turns: mover 0 turns at frames 40 and 80, mover 1 at 33
                // and 73.
                moverVelocity[i] =
                    Vec3(-moverVelocity[i].z, moverVelocity[i].y, moverVelocity[i].x);
            }
            movers[i]->Move(moverVelocity[i] * kStep);
        }
        world.PhysicsStep(kStep);
        // Shots leaving the room come back in at the far side.
        for (engine::Transform* t : shots) {
            Vec3 p = t->Position();
            if (std::abs(p.x) > kHalfX + 1.0f || std::abs(p.z) > kHalfZ + 1.0f) {
                // Mirrored and pulled in by 5 %, so the shot lands within the limit and is not
                // moved again next step: at x = 11.2 it goes to -10.64. Its velocity is untouched
                // and now points into the room.
                p.x = std::abs(p.x) > kHalfX + 1.0f ? -p.x * 0.95f : p.x;
                p.z = std::abs(p.z) > kHalfZ + 1.0f ? -p.z * 0.95f : p.z;
                t->SetPosition(p);
            }
        }
        int found = 0;
        for (size_t i = 0; i < probes.size(); ++i) {
            found += world.OverlapSphere(probes[i], 1.0f, overlaps);
            found += world.Raycast(probes[i], rays[i], 7.0f) ? 1 : 0;
        }
        // Without a use of `found` the compiler could drop work whose result nobody reads.
        benchmark::DoNotOptimize(found);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Room room;
    // 300 steps cover seven of the movers' 40-frame turn cycles, and carry a shot 120 units,
    // several times across the room.
    for (int i = 0; i < 300; ++i) {
        room.Step();  // warm up: every buffer reaches its working size
    }
    // The counter is global and already holds the setup and warm-up, so only the difference over
    // the measured loop is reported.
    const int64_t before = benchalloc::count.load();
    for (auto _ : state) {
        room.Step();
    }
    const int64_t allocations = benchalloc::count.load() - before;
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
    state.counters["colliders"] = room.world.ColliderCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
