#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/hero/aim_target.h"
#include "game/services/enemy_stats.h"
#include "game/services/reward.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

class CharBase;
class EnemyAttackBase;
class EnemyHBAr;
class EnemyMovementBase;
class EnemyRoomBase;
class EnemyWorldBase;
class FloatingText;

// Raised when a beamed enemy reappears.
using BeamEventHandler = engine::Event;

// The core of every enemy: stats and kill reward, registration with the world, its health bar,
// hits from the hero's projectiles (text, flash, feedback, push-back), contact damage, death,
// and the enemy's side of a beam. Its two behaviours do the fighting; this wires them.
//
// Template names left empty (bar, text, death effect) mean the enemy goes without that piece.
// The hero aims at it as an AimTarget; its death goes to its room alone.
class EnemyBase : public AimTarget {
public:
    ONETHUMB_COMPONENT(EnemyBase)

    // Length of the white hit flash, seconds of game time.
    static constexpr float kDamageColorSeconds = 0.15f;
    // Push-back per hit along the hit's ground direction, units.
    static constexpr float kPushBack = 0.4f;
    // Cooldown between two contact hits on the hero, seconds of game time.
    static constexpr float kCollisionCooldown = 3.0f;

    // Tuning data: the starting values.
    EnemyStats enemyStats;
    // Tuning data; the level adds the random bonus to it at the kill.
    Reward killReward;
    engine::Ref<CharBase> mainChar;
    // The locator's world manager, looked up in the creation step.
    engine::Ref<EnemyWorldBase> worldManager;
    // Template names (tuning data).
    std::string deathBomb;
    std::string healthBarObj;
    // The bar clone, made at the first set-up and kept across beams.
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<EnemyHBAr> healthBarScript;
    // Tuning data: shown while the hero aims at this enemy.
    engine::Ref<engine::GameObject> aimedIndicator;
    // Found in the creation step.
    engine::Ref<engine::CharacterController> enemyController;
    engine::Ref<engine::Animator> animator;
    // Found at each set-up.
    engine::Ref<EnemyAttackBase> attackBase;
    engine::Ref<EnemyMovementBase> movementBase;
    // The spawn point the enemy holds: its own object until its first beam.
    engine::Ref<engine::GameObject> spawnedPoint;
    BeamEventHandler OnBeam;
    engine::Ref<EnemyRoomBase> room;
    std::string floatingTextCanvas;
    engine::Ref<FloatingText> floatingTextScript;
    // Optional tuning data: the player of the first plays on every hit and its presence enables
    // the push-back; the second plays at death.
    engine::Ref<engine::GameObject> FeedbackObject;
    engine::Ref<engine::GameObject> hapticFeedbackObject;
    // Tuning data: damage dealt to the hero on body contact.
    float enemyCollisionDamage = 0.0f;
    // Optional tuning data: the object whose shape's colour flashes on hits.
    engine::Ref<engine::GameObject> enemyMaterialObject;

    void SetupEnemy();
    // Switches the behaviours on and sets them up; the movement's set-up starts the fight.
    void Activate();
    void Deactivate();
    // The hero died: the pose freezes and both behaviours go; the enemy can still be hit.
    void UnArm();
    EnemyStats GetStats() const { return enemyStats; }
    engine::Vec3 GetFeetPosition() const;
    engine::GameObject* GetAvailableSP();
    void ReturnSPToList(engine::GameObject* previosSpawnPoint);
    void BeamOrder();
    void BeamCallback();
    void SetRoom(EnemyRoomBase* owner);
    void EnableAimedIndicator() override;
    void DisableAimedIndicator() override;

    bool IsCollided() const { return isCollided; }
    const engine::Color& BaseMaterialColor() const { return baseMaterialColor; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnControllerColliderHit(const engine::ControllerHit& hit) override;
    void Describe(nlohmann::json& out) const override;

private:
    void GetDamage(float damage, const engine::Vec3& direction);
    void Killed();
    engine::Routine SetDamageColor(engine::Color colour);
    engine::Routine SetCollision();
    void SetupHealthBar();
    engine::Vec3 GetHealthBarPosition() const;
    void SetupComponents();
    void SpawnDeathParticles();
    void SpawnDamageFloatingText(float damageAmount);
    void PushBack(const engine::Vec3& direction);
    void PlayFeedback(engine::GameObject* holder);
    float ControllerHeight() const;

    float pushBackFeedback = kPushBack;
    bool isCollided = false;
    // The colour to come back to after a flash: read when no flash runs, so a hit inside a
    // running flash never takes the flash's white for the enemy's own colour.
    engine::Color baseMaterialColor;
    float damageColorSeconds = kDamageColorSeconds;
    bool isFlashing = false;
};

}  // namespace game
