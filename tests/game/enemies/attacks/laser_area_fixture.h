#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/hero/char_base.h"

namespace game::attack_testing {

inline void ExpectVecNear(const engine::Vec3& actual, const engine::Vec3& expected,
                          float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A bare yard for one attack behaviour and a hero, without the run around them: the attack is
// set up by hand and driven the way a movement behaviour drives it. Every drop of the hero's
// health is recorded with its time, one entry per frame.
class AttackScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;  // a frame of exactly one physics step
    static constexpr int kHeroLayer = 8;
    static constexpr int kEnemyLayer = 9;
    static constexpr int kWallLayer = 10;
    static constexpr float kHeroHealth = 1000.0f;

    struct Hit {
        double time = 0.0;
        float amount = 0.0f;
    };

    AttackScene();

    // A hero whose origin is at its feet: a 2 high, 0.5 wide mover standing on the origin.
    CharBase* MakeHero(const engine::Vec3& position);
    // An enemy body (mover and a trigger sphere of `triggerRadius`) carrying the attack T, set
    // up against the hero with `damage`. Its fire point is a child at `firePointOffset`.
    template <typename T>
    T* MakeEnemy(const engine::Vec3& position, float damage,
                 const engine::Vec3& firePointOffset = engine::Vec3(0.0f),
                 float triggerRadius = 0.6f) {
        engine::GameObject* go = MakeEnemyBody(position, triggerRadius);
        T* attack = go->AddComponent<T>();
        WireFirePoint(*attack, *go, firePointOffset);
        attack->Setup(hero, nullptr, nullptr);
        attack->enemyStats.damage = damage;
        return attack;
    }
    engine::GameObject* Wall(const engine::Vec3& center, const engine::Vec3& size);
    engine::GameObject* FirePointOf(const engine::GameObject& enemy) const;

    // Records a drop of the hero's health since the last record as one hit.
    void RecordHits();
    // Frames of kFrame (or of `dt`), recording hits after each.
    void RunFrames(int frames, float dt = kFrame);
    void RunSeconds(float seconds, float dt = kFrame);
    // Frames until `done` holds, at most `limit`; the number run.
    template <typename Done>
    int RunUntil(Done done, int limit, float dt = kFrame) {
        int n = 0;
        while (n < limit && !done()) {
            RunFrames(1, dt);
            ++n;
        }
        return n;
    }
    double Now() const { return engine.GetTime().time; }
    int CountLive(std::string_view name);
    engine::GameObject* FindLive(std::string_view name);
    float TotalDamage() const;

    engine::Engine engine;
    CharBase* hero = nullptr;
    std::vector<Hit> hits;

private:
    engine::GameObject* MakeEnemyBody(const engine::Vec3& position, float triggerRadius);
    template <typename T>
    void WireFirePoint(T& attack, engine::GameObject& enemy, const engine::Vec3& offset) {
        if constexpr (requires { attack.firePoint; }) {
            engine::GameObject* point = engine.CreateObject("FirePoint", &enemy.GetTransform());
            point->GetTransform().SetLocalPosition(offset);
            attack.firePoint = point;
        }
    }
    float lastHealth = kHeroHealth;
};

}  // namespace game::attack_testing
