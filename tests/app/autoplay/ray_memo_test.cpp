/*
 * Holds RayMemo's answers against a fresh PhysicsWorld::Raycast that ignores triggers, comparing
 * both the hit and its distance. The first test lets the memo answer, changes the scene and asks
 * again, so an answer kept too long shows as a mismatch. The second leaves the scene alone and
 * asks one memo hundreds of different rays twice over, so an answer given to the wrong ray shows
 * instead.
 */
#include "app/autoplay/ray_memo.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace app {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWallLayer = 3;
constexpr int kOtherLayer = 5;  // not looked at
const engine::Vec3 kOrigin(0.0f, 0.5f, 0.0f);
const engine::Vec3 kAlong(0.0f, 0.0f, 1.0f);
constexpr float kReach = 20.0f;

// A wall across a ray along +z; each case changes the world after the memo has answered, and
// the memo must answer as the world does now, on every ray it has been asked.
struct MemoScene {
    MemoScene() {
        engine.GetLog().SetEcho(false);
        wall = Box("Wall", {0.0f, 0.5f, 6.0f}, kWallLayer);
        // Nearer, but a trigger, and a wall on a layer the rays do not look at.
        ghost = Box("Ghost", {0.0f, 0.5f, 3.0f}, 0);
        ghost->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        unseen = Box("Unseen", {0.0f, 0.5f, 2.0f}, kOtherLayer);
        Steps(2);
    }
    engine::GameObject* Box(const char* name, const engine::Vec3& at, int layer) {
        engine::GameObject* box = engine.CreateObject(name);
        box->GetTransform().SetPosition(at);
        box->SetLayer(layer);
        // The box is centred on its position, 4 wide, 1 high and 1 deep. The wall at z = 6
        // therefore spans x -2 to 2 and z 5.5 to 6.5, and a ray from kOrigin meets it at distance
        // 5.5.
        box->AddComponent<engine::BoxCollider>(engine::Vec3(4.0f, 1.0f, 1.0f));
        return box;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kStep);
        }
    }
    engine::Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // calls into the engine.
    engine::PhysicsWorld& world = engine.GetSystem<engine::PhysicsWorld>();
    engine::GameObject* wall = nullptr;
    engine::GameObject* ghost = nullptr;
    engine::GameObject* unseen = nullptr;
};

struct MemoCase {
    const char* what;
    std::function<void(MemoScene&)> change;
};

TEST(RayMemoTest, AnswersAsTheWorldDoesAfterEveryChange) {
    const MemoCase cases[] = {
        {"nothing", [](MemoScene&) {}},
        {"the wall moved nearer",
         [](MemoScene& s) {
             // The front face comes from z = 5.5 to 2.5, and the ray that starts at z = 4 now
             // begins behind the wall.
             s.wall->GetTransform().SetPosition({0.0f, 0.5f, 3.0f});
         }},
        {"the wall moved aside",
         [](MemoScene& s) {
             // The wall now spans x 7 to 11, clear of the rays at x = 0 and x = 1.5.
             s.wall->GetTransform().SetPosition({9.0f, 0.5f, 6.0f});
         }},
        {"the wall turned trigger",
         [](MemoScene& s) { s.wall->GetComponent<engine::BoxCollider>()->SetTrigger(true); }},
        {"the wall put on a layer not looked at",
         [](MemoScene& s) { s.wall->SetLayer(kOtherLayer); }},
        {"the ghost turned solid",
         [](MemoScene& s) { s.ghost->GetComponent<engine::BoxCollider>()->SetTrigger(false); }},
        {"the unseen wall put on a layer looked at", [](MemoScene& s) { s.unseen->SetLayer(0); }},
        {"the wall switched off", [](MemoScene& s) { s.wall->SetActive(false); }},
        {"the wall destroyed", [](MemoScene& s) { s.engine.Destroy(s.wall); }},
        {"the wall grown",
         [](MemoScene& s) {
             // The size is written straight to the field, with no setter call that could announce
             // the change. The box then spans z 1.5 to 10.5, so the ray from z = 4 starts inside
             // it.
             s.wall->GetComponent<engine::BoxCollider>()->size = engine::Vec3(4.0f, 1.0f, 9.0f);
         }},
        {"a nearer wall built",
         [](MemoScene& s) {
             s.Box("Near", {0.0f, 0.5f, 2.0f}, 0);
         }},
        {"a wall on a layer not looked at built",
         [](MemoScene& s) {
             s.Box("Other", {0.0f, 0.5f, 2.0f}, kOtherLayer);
         }},
        {"a solid body drifting into the way",
         [](MemoScene& s) {
             // The crate spans x 1 to 5 at first, beside the ray at x = 0. At 40 units a second,
             // three frames of 0.02 s make 2.4 units, enough to bring its edge across that ray.
             engine::GameObject* crate = s.Box("Crate", {3.0f, 0.5f, 4.0f}, 0);
             auto* body = crate->AddComponent<engine::Rigidbody>();
             body->useGravity = false;
             body->velocity = engine::Vec3(-40.0f, 0.0f, 0.0f);
         }},
        {"a mover walking into the way",
         [](MemoScene& s) {
             engine::GameObject* walker = s.engine.CreateObject("Walker");
             walker->GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
             auto* mover = walker->AddComponent<engine::CharacterController>(
                 0.5f, 2.0f, engine::Vec3(0.0f, 1.0f, 0.0f));
             s.Steps(1);
             // Moves the walker by a direct call between frames, from x = 3 towards the ray at x =
             // 0, rather than by a body's velocity.
             mover->Move(engine::Vec3(-3.0f, 0.0f, 0.0f));
         }},
    };
    const engine::LayerMask mask =
        engine::Layers::Bit(0) | engine::Layers::Bit(kWallLayer) | engine::Layers::Bit(1);
    // Straight at the wall, past its end, and one that stops short of it.
    const engine::Vec3 origins[] = {kOrigin, {1.5f, 0.5f, 0.0f}, {0.0f, 0.5f, 4.0f}};
    // Paired with origins by index. The third ray runs from z = 4 to z = 5 and ends half a unit
    // before the wall's face.
    const float reaches[] = {kReach, kReach, 1.0f};
    for (const MemoCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene and memo for each case, so that one change cannot hide or alter the next.
        MemoScene scene;
        RayMemo memo(scene.world);
        float distance = 0.0f;
        for (size_t r = 0; r < std::size(origins); ++r) {
            // The answers are not needed here; asking fills the memo, without which the later
            // casts would have nothing outdated to return.
            memo.Cast(origins[r], kAlong, reaches[r], mask, distance);
        }
        c.change(scene);
        // Gives moving bodies time to travel and a destroyed object time to go before the two
        // answers are compared.
        scene.Steps(3);
        for (size_t r = 0; r < std::size(origins); ++r) {
            SCOPED_TRACE(r);
            engine::RaycastHit hit;
            const bool met = scene.world.Raycast(origins[r], kAlong, hit, reaches[r], mask,
                                                 engine::QueryTriggers::Ignore);
            // Asked twice: once after the change, once from memory.
            for (int again = 0; again < 2; ++again) {
                // Reset before each ask, so a hit reported without writing its distance cannot
                // pass on a value left from before.
                distance = -1.0f;
                ASSERT_EQ(memo.Cast(origins[r], kAlong, reaches[r], mask, distance), met);
                if (met) {
                    // Exact equality, since a remembered distance has to be the very number the
                    // world gives.
                    EXPECT_EQ(distance, hit.distance);
                }
            }
        }
    }
}

// Rays that differ in any way are different questions, however many are asked.
TEST(RayMemoTest, TellsRaysApartByEveryPart) {
    MemoScene scene;
    RayMemo memo(scene.world);
    const engine::LayerMask wall = engine::Layers::Bit(kWallLayer);
    // The slanted directions have length 1 (0.28 and 0.96) and come in pairs that differ only in
    // sign. From x = 1.5, leaning outwards reaches x = 3.1 at the wall's face and misses, while
    // leaning inwards reaches x = -0.1 and hits. The reach of 5.4 stops 0.1 short of the face.
    struct Ray {
        engine::Vec3 origin;
        engine::Vec3 direction;
        float reach;
        engine::LayerMask mask;
    };
    // A mask of its own first (a new mask starts the memo afresh), then rays that differ from
    // the first in one part each, then more than the memo holds at once.
    std::vector<Ray> rays{
        {kOrigin, kAlong, kReach, engine::Layers::Bit(kOtherLayer)},
        {kOrigin, kAlong, kReach, wall},
        {{0.0f, 0.5f, 4.0f}, kAlong, kReach, wall},
        {{0.0f, 3.0f, 0.0f}, kAlong, kReach, wall},
        {{3.0f, 0.5f, 0.0f}, kAlong, kReach, wall},
        {kOrigin, {0.0f, 0.0f, -1.0f}, kReach, wall},
        {{1.5f, 0.5f, 0.0f}, {0.28f, 0.0f, 0.96f}, kReach, wall},
        {{1.5f, 0.5f, 0.0f}, {-0.28f, 0.0f, 0.96f}, kReach, wall},
        {{0.0f, 2.0f, 0.0f}, {0.0f, 0.28f, 0.96f}, kReach, wall},
        {{0.0f, 2.0f, 0.0f}, {0.0f, -0.28f, 0.96f}, kReach, wall},
        {kOrigin, kAlong, 5.4f, wall},
    };
    // Sweeps x from -3 to 2.98 in steps of 0.02, across both ends of the wall at -2 and 2, so
    // close neighbours include hits and misses.
    for (int i = 0; i < 300; ++i) {
        const float x = -3.0f + 0.02f * static_cast<float>(i);
        rays.push_back({{x, 0.5f, 0.0f}, kAlong, kReach, wall});
    }
    // The second pass repeats every ray after all the others have been asked, so answers that were
    // kept and answers that were displaced both have to come out right.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ray& ray : rays) {
            engine::RaycastHit hit;
            const bool met = scene.world.Raycast(ray.origin, ray.direction, hit, ray.reach,
                                                 ray.mask, engine::QueryTriggers::Ignore);
            float distance = -1.0f;
            ASSERT_EQ(memo.Cast(ray.origin, ray.direction, ray.reach, ray.mask, distance), met)
                << ray.origin.x << " pass " << pass;
            if (met) {
                EXPECT_EQ(distance, hit.distance);
            }
        }
    }
}

}  // namespace
}  // namespace app
