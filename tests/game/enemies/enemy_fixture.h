#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator_types.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/run/room_base.h"
#include "game/services/data_transfer.h"
#include "tests/game/shared/counting_behaviours.h"

namespace engine {
class ShapeRenderer;
}  // namespace engine

namespace game {
class CameraService;
class CharBase;
class EnemyBase;
class ManagerProvider;
class ProjectileBase;
class UIManager;
class WorldManager;
}  // namespace game

namespace enemytest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kGroundLayer = 6;
inline constexpr int kHeroLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr const char* kBullet = "EnemyTestBullet";
inline constexpr const char* kEnemyBar = "EnemyTestBar";
inline constexpr const char* kHeroBar = "EnemyTestHeroBar";
inline constexpr const char* kDamageText = "EnemyTestDamageText";
inline constexpr const char* kDeathBurst = "EnemyTestDeathBurst";
inline constexpr const char* kTeleport = "EnemyTestTeleport";

// An attack that records what the movement behaviour asked of it, with the game time.
class RecordingAttack : public game::EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(RecordingAttack)
    void Setup(game::CharBase* hero, game::EnemyBase* enemy,
               game::EnemyMovementBase* movement) override {
        EnemyAttackBase::Setup(hero, enemy, movement);
        ++setups;
    }
    void Attack() override { attacks.push_back(GetTime().time); }
    void Follow() override { ++follows; }
    void FollowStarted() override { followStarts.push_back(GetTime().time); }

    int setups = 0;
    int follows = 0;
    std::vector<double> attacks;
    std::vector<double> followStarts;
};

using gametest::CountingMovement;

// A room that counts the deaths reported to it and then does what every room does.
class RecordingRoom : public game::RoomBase {
public:
    ONETHUMB_COMPONENT(RecordingRoom)
    void EnemyDied(game::EnemyBase* deadEnemy) override {
        ++deaths;
        RoomBase::EnemyDied(deadEnemy);
    }
    int deaths = 0;
};

enum class MovementKind { None, Counting, Walking, Static, Beam };
enum class AttackKind { None, Recording, Single, Triple, Turret };

struct EnemyRecipe {
    engine::Vec3 position{0.0f, 0.0f, 6.0f};
    float health = 10.0f;
    float maxHealth = 10.0f;
    float damage = 3.0f;
    float collisionDamage = 5.0f;
    bool feedback = true;  // a hit feedback player, which also enables the push-back
    bool material = true;  // a body whose colour flashes
    MovementKind movement = MovementKind::Counting;
    AttackKind attack = AttackKind::Recording;
    // On the enemy's own object; none for an enemy without an animator.
    std::shared_ptr<const engine::AnimatorController> controller{};
};

// A level scene reduced to what enemies need: the run's services, a floor, a camera, the hero
// at the origin (100 health, 10 damage, no weapon) and one room that owns every enemy made
// with AddEnemy and is the world's active room. Bars, texts, bullets and effects come from
// small test templates.
class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override;

    game::EnemyBase* AddEnemy(const EnemyRecipe& recipe);
    engine::GameObject* AddWall(const engine::Vec3& center, const engine::Vec3& size,
                                float yawDegrees = 0.0f);
    engine::GameObject* AddSpawnPoint(const engine::Vec3& position);
    // A bullet of the given layer shot along `direction`.
    game::ProjectileBase* Shoot(int layer, const engine::Vec3& from, const engine::Vec3& direction,
                                float damage, float speed = 10.0f);
    // Every projectile object of the scene, oldest first.
    std::vector<game::ProjectileBase*> Projectiles() const;
    engine::ShapeRenderer* BodyOf(game::EnemyBase* enemy) const;
    // Objects of the scene that carry a T at their root.
    template <typename T>
    int CountRoots() const;

    void RunFrames(int frames);
    void RunSeconds(float seconds);

    // A controller with "Idle" and "Attack" (event "AnimationAttackOrder" at `eventAt`).
    static std::shared_ptr<const engine::AnimatorController> IdleAttackController(
        float idleLength, float attackLength, float eventAt = 0.5f);

    std::unique_ptr<engine::Engine> e;
    game::DataTransfer transfer;
    game::ManagerProvider* provider = nullptr;
    game::WorldManager* world = nullptr;
    game::UIManager* ui = nullptr;
    game::CameraService* camera = nullptr;
    game::CharBase* hero = nullptr;
    RecordingRoom* room = nullptr;
};

template <typename T>
int EnemyWorld::CountRoots() const {
    int n = 0;
    for (engine::GameObject* root : e->ActiveScene().Roots()) {
        if (!root->IsDestroyPending() && root->GetComponent<T>() != nullptr) {
            ++n;
        }
    }
    return n;
}

}  // namespace enemytest
