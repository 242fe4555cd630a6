/*
 * Sets up an engine whose log echo is off and registers two object templates, then lets tests
 * build spawners and walls, fire projectiles and step time by hand. A test usually makes a
 * spawner, fires through it, attaches Record to the projectile and calls Run, then reads the
 * contact counters and the recorded flight ends. The helpers share one engine, so objects and
 * simulated time build up over a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/projectiles/pistol_projectile.h"
#include "game/projectiles/projectile_spawner.h"

namespace game::testing {

// Counts the contacts an object hears, whether or not anyone acts on them.
class ContactProbe : public engine::Component {
public:
    ONETHUMB_COMPONENT(ContactProbe)
    int entered = 0;
    // The count is not reset here, so a pooled projectile that is fired again keeps adding to its
    // earlier contacts.
    void OnTriggerEnter(engine::Collider& /*other*/) override { ++entered; }
};

// What a projectile looked like each time its flight ended.
struct FlightEnds {
    // The count adds up over flights, while position and time are overwritten and so describe the
    // latest end.
    int count = 0;
    engine::Vec3 position{0.0f};
    double time = 0.0;
};

inline void ExpectVecNear(const engine::Vec3& actual, const engine::Vec3& expected,
                          float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A bare scene with a bullet template shaped like the game's (a 0.1 trigger sphere on a rigid
// body without gravity) and a marker object for the explosion effect, stepped at 60 frames per
// second.
class ProjectileScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kBullet = "TestBullet";
    static constexpr const char* kFlash = "TestFlash";
    static constexpr int kHeroLayer = 8;
    static constexpr int kEnemyLayer = 9;
    static constexpr int kWallLayer = 10;

    ProjectileScene() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        engine.Templates().Register(kBullet, [](engine::GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.1f)->SetTrigger(true);
            root.AddComponent<engine::Rigidbody>()->useGravity = false;
            root.AddComponent<PistolProjectile>();
            root.AddComponent<ContactProbe>();
        });
        engine.Templates().Register(kFlash, [](engine::GameObject&) {});
    }

    ProjectileSpawner* MakeSpawner(const engine::Vec3& position,
                                   std::string_view projectileTemplate = kBullet) {
        engine::GameObject* go = engine.CreateObject("Spawner");
        go->GetTransform().SetPosition(position);
        go->SetLayer(kHeroLayer);
        auto* spawner = go->AddComponent<ProjectileSpawner>();
        // Copies the characters into a string, so the caller's view need not outlive this call.
        spawner->projectileTemplate = std::string(projectileTemplate);
        return spawner;
    }

    // A shooter's turn: take, give the shooter's layer, shoot.
    ProjectileBase* Fire(ProjectileSpawner& spawner, const engine::Vec3& from,
                         const engine::Vec3& direction, float speed = 20.0f,
                         std::string_view explosion = {}, int layer = kHeroLayer) {
        ProjectileBase* p = spawner.GetObjectFromPool();
        if (p == nullptr) {
            // This marks the test as failed without stopping it, so a caller still has to cope
            // with the null pointer returned next.
            ADD_FAILURE() << "the pool gave no projectile";
            return nullptr;
        }
        // The bullet template sets no layer, so the projectile gets it here, before Shoot starts
        // the flight.
        p->GetGameObject().SetLayer(layer);
        p->Shoot(from, direction, speed, 7.0f, explosion);
        return p;
    }

    engine::GameObject* Wall(const engine::Vec3& center, const engine::Vec3& size,
                             int layer = kWallLayer, bool trigger = false) {
        engine::GameObject* go = engine.CreateObject("Wall");
        go->GetTransform().SetPosition(center);
        go->SetLayer(layer);
        go->AddComponent<engine::BoxCollider>(size)->SetTrigger(trigger);
        go->AddComponent<ContactProbe>();
        return go;
    }

    void Record(ProjectileBase& p, FlightEnds& ends) {
        // The callback keeps a reference to `ends` and a pointer to the fixture, so both must live
        // as long as the projectile can still report an end.
        p.disableCallback.Add([this, &ends](ProjectileBase* ended) {
            ++ends.count;
            ends.position = ended->GetTransform().Position();
            ends.time = engine.GetTime().time;
        });
    }

    void Run(float seconds) {
        // Rounds to the nearest whole frame, because the float quotient can fall just below an
        // integer and a plain cast would lose a frame. Half a second gives 30 frames; 0.01 seconds
        // is 0.6 of a frame and gives 1.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
        }
    }

    // Live objects of that name (those marked for removal no longer count).
    int Count(std::string_view name) {
        int n = 0;
        // Walks the scene's roots, so an object parented under another is not counted.
        for (engine::GameObject* root : engine.ActiveScene().Roots()) {
            n += root->Name() == name && !root->IsDestroyPending() ? 1 : 0;
        }
        return n;
    }
    engine::GameObject* FindLive(std::string_view name) {
        // With several live objects of the same name, the first in root order is returned; null
        // means there is none.
        for (engine::GameObject* root : engine.ActiveScene().Roots()) {
            if (root->Name() == name && !root->IsDestroyPending()) {
                return root;
            }
        }
        return nullptr;
    }

    engine::Engine engine;
};

}  // namespace game::testing
