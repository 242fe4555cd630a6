#include "game/enemies/enemy_base.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/controller_hit.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/enemy_room_base.h"
#include "game/enemies/enemy_world_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_base.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/floating_text.h"
#include "game/projectiles/projectile_base.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

// Hit directions this short push nothing.
constexpr float kMinPushDirection = 0.00001f;

engine::ShapeRenderer* MaterialOf(engine::GameObject* holder) {
    return holder != nullptr ? holder->GetComponent<engine::ShapeRenderer>() : nullptr;
}

}  // namespace

void EnemyBase::Awake() {
    engine::Engine& engine = GetEngine();
    if (ManagerProvider* provider = ManagerProvider::Instance(engine)) {
        if (provider->GetWM() != nullptr) {
            // That world manager as enemies see it: it registered this side with the engine.
            worldManager = engine.Instances().Get<EnemyWorldBase>();
        }
    }
    enemyController = GetGameObject().GetComponent<engine::CharacterController>();
    animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    spawnedPoint = &GetGameObject();
}

void EnemyBase::OnEnable() {
    if (EnemyWorldBase* wm = worldManager.Get()) {
        wm->RegisterEnemy(this);
    }
    if (EnemyHBAr* bar = healthBarScript.Get()) {
        bar->EnableBar();
    }
}

void EnemyBase::OnDisable() {
    if (EnemyWorldBase* wm = worldManager.Get()) {
        wm->UnRegisterEnemy(this);
    }
    if (EnemyHBAr* bar = healthBarScript.Get()) {
        bar->DisableBar();
    }
    // Deactivation (a beam) stops the flash and the cooldown routines mid-way: finish what they
    // would have finished, or the enemy would stay white and never touch the hero again.
    if (isFlashing) {
        isFlashing = false;
        if (engine::ShapeRenderer* material = MaterialOf(enemyMaterialObject.Get())) {
            material->SetMaterialColor(baseMaterialColor);
        }
    }
    isCollided = false;
}

void EnemyBase::SetupEnemy() {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        mainChar = provider->GetCharacter();
    }
    SetupComponents();
    Deactivate();
    if (!healthBar) {
        SetupHealthBar();
    }
}

void EnemyBase::SetupComponents() {
    attackBase = GetGameObject().GetComponent<EnemyAttackBase>();
    movementBase = GetGameObject().GetComponent<EnemyMovementBase>();
}

void EnemyBase::SetupHealthBar() {
    if (healthBarObj.empty()) {
        return;
    }
    engine::GameObject* clone = GetEngine().Instantiate(healthBarObj, GetHealthBarPosition());
    if (clone == nullptr) {
        return;
    }
    healthBar = clone;
    healthBarScript = clone->GetComponent<EnemyHBAr>();
    EnemyHBAr* bar = healthBarScript.Get();
    if (bar == nullptr) {
        GetLog().Warning("Health bar template '" + healthBarObj + "' of enemy '" +
                         GetGameObject().Name() + "' carries no EnemyHBAr");
        return;
    }
    bar->Setup(&GetGameObject(), ControllerHeight());
    bar->UpdateBar(enemyStats.maxHealth, enemyStats.currentHealth);
}

float EnemyBase::ControllerHeight() const {
    const engine::CharacterController* controller = enemyController.Get();
    return controller != nullptr ? controller->height : 0.0f;
}

engine::Vec3 EnemyBase::GetHealthBarPosition() const {
    const engine::Vec3 p = GetTransform().Position();
    return engine::Vec3(p.x, p.y + ControllerHeight(), p.z);
}

engine::Vec3 EnemyBase::GetFeetPosition() const {
    const engine::Vec3 p = GetTransform().Position();
    const engine::CharacterController* controller = enemyController.Get();
    const float h = controller != nullptr ? controller->height : 0.0f;
    const float w = controller != nullptr ? controller->skinWidth : 0.0f;
    const float s = GetTransform().LocalScale().y;
    return engine::Vec3(p.x, p.y - 0.1f * h * s - w * s, p.z);
}

void EnemyBase::Activate() {
    EnemyAttackBase* attack = attackBase.Get();
    EnemyMovementBase* movement = movementBase.Get();
    if (attack != nullptr) {
        attack->SetEnabled(true);
    }
    if (movement != nullptr) {
        movement->SetEnabled(true);
    }
    // The attack first: the movement's set-up starts the cycle that drives it.
    if (attack != nullptr) {
        attack->Setup(mainChar.Get(), this, movement);
    }
    if (movement != nullptr) {
        movement->Setup(mainChar.Get(), this, attack, enemyController.Get());
    }
}

void EnemyBase::Deactivate() {
    if (EnemyAttackBase* attack = attackBase.Get()) {
        attack->SetEnabled(false);
    }
    if (EnemyMovementBase* movement = movementBase.Get()) {
        movement->SetEnabled(false);
    }
}

void EnemyBase::UnArm() {
    if (EnemyMovementBase* movement = movementBase.Get()) {
        movement->UnArm();
    }
    engine::Engine& engine = GetEngine();
    if (EnemyAttackBase* attack = attackBase.Get()) {
        engine.Destroy(attack);
    }
    if (EnemyMovementBase* movement = movementBase.Get()) {
        engine.Destroy(movement);
    }
}

engine::GameObject* EnemyBase::GetAvailableSP() {
    EnemyWorldBase* wm = worldManager.Get();
    return wm != nullptr ? wm->GetSP() : nullptr;
}

void EnemyBase::ReturnSPToList(engine::GameObject* previosSpawnPoint) {
    if (EnemyWorldBase* wm = worldManager.Get()) {
        wm->AddToSP(previosSpawnPoint);
    }
}

void EnemyBase::SetRoom(EnemyRoomBase* owner) {
    room = owner;
}

void EnemyBase::BeamOrder() {
    if (EnemyWorldBase* wm = worldManager.Get()) {
        wm->enemyBeamHandler(this);
    }
}

void EnemyBase::BeamCallback() {
    if (OnBeam.HasListeners()) {
        OnBeam.Invoke();
    }
}

void EnemyBase::EnableAimedIndicator() {
    if (engine::GameObject* indicator = aimedIndicator.Get()) {
        indicator->SetActive(true);
    }
}

void EnemyBase::DisableAimedIndicator() {
    if (engine::GameObject* indicator = aimedIndicator.Get()) {
        indicator->SetActive(false);
    }
}

void EnemyBase::OnTriggerEnter(engine::Collider& other) {
    const ProjectileBase* projectile = other.GetGameObject().GetComponent<ProjectileBase>();
    if (projectile == nullptr) {
        GetLog().Info("projectile script is missing!!!!");
        return;
    }
    // A projectile on our own layer is an enemy's: it never hurts an enemy.
    if (projectile->GetGameObject().Layer() == GetGameObject().Layer()) {
        return;
    }
    GetDamage(projectile->damage, projectile->projectileDirection);
}

void EnemyBase::GetDamage(float damage, const engine::Vec3& direction) {
    if (enemyStats.currentHealth <= 0.0f) {
        return;
    }
    enemyStats.currentHealth -= damage;
    SpawnDamageFloatingText(damage);
    if (engine::ShapeRenderer* material = MaterialOf(enemyMaterialObject.Get())) {
        if (!isFlashing) {
            baseMaterialColor = material->GetMaterialColor();
        }
        // One flash at a time, restarted by every hit: white lasts 0.15 s after the latest hit
        // and always ends on the colour the enemy had before the first.
        StopRoutine("SetDamageColor");
        StartRoutine("SetDamageColor", SetDamageColor(baseMaterialColor));
    }
    if (engine::GameObject* feedback = FeedbackObject.Get()) {
        PlayFeedback(feedback);
        PushBack(direction);
    }
    if (EnemyHBAr* bar = healthBarScript.Get()) {
        bar->UpdateBar(enemyStats.maxHealth, enemyStats.currentHealth);
    }
    if (enemyStats.currentHealth <= 0.0f) {
        enemyStats.currentHealth = 0.0f;
        if (engine::ShapeRenderer* material = MaterialOf(enemyMaterialObject.Get())) {
            StopRoutine("SetDamageColor");
            isFlashing = false;
            material->SetMaterialColor(baseMaterialColor);
        }
        Killed();
    }
}

void EnemyBase::PlayFeedback(engine::GameObject* holder) {
    if (engine::FeedbackPlayer* player = holder->GetComponent<engine::FeedbackPlayer>()) {
        player->Initialization();
        player->PlayFeedbacks();
    } else {
        GetLog().Warning("Feedback object '" + holder->Name() + "' of enemy '" +
                         GetGameObject().Name() + "' has no FeedbackPlayer");
    }
}

void EnemyBase::PushBack(const engine::Vec3& direction) {
    const float length = glm::length(direction);
    if (length <= kMinPushDirection ||
        glm::length(engine::Vec3(direction.x, 0.0f, direction.z)) <= kMinPushDirection * length) {
        return;
    }
    // Along the ground only: the height stays.
    const engine::Vec3 push(pushBackFeedback * direction.x / length, 0.0f,
                            pushBackFeedback * direction.z / length);
    engine::CharacterController* controller = enemyController.Get();
    if (controller != nullptr && controller->IsActiveAndEnabled()) {
        // The body slides along what it is pushed into: a hit next to a wall or a closed gate
        // never knocks an enemy out of its room, where nobody could reach it again.
        engine::Transform& self = GetTransform();
        const float height = self.Position().y;
        controller->Move(push);
        // The mover may lift a body that rests on the floor clear of it by its skin; a push
        // never changes the height.
        engine::Vec3 at = self.Position();
        at.y = height;
        self.SetPosition(at);
        return;
    }
    engine::Transform& self = GetTransform();
    self.SetLocalPosition(self.LocalPosition() + push);
}

void EnemyBase::SpawnDamageFloatingText(float damageAmount) {
    floatingTextScript =
        FloatingText::Spawn(GetEngine(), floatingTextCanvas, GetHealthBarPosition(),
                            GetGameObject(), damageAmount, floatingTextScript.Get());
}

engine::Routine EnemyBase::SetDamageColor(engine::Color colour) {
    engine::ShapeRenderer* material = MaterialOf(enemyMaterialObject.Get());
    if (material == nullptr) {
        co_return;
    }
    isFlashing = true;
    material->SetMaterialColor(engine::Color::kWhite);
    co_await engine::WaitSeconds(damageColorSeconds);
    isFlashing = false;
    // Looked up again: the material's object may have gone during the wait.
    if (engine::ShapeRenderer* still = MaterialOf(enemyMaterialObject.Get())) {
        still->SetMaterialColor(colour);
    }
}

void EnemyBase::Killed() {
    SpawnDeathParticles();
    if (engine::GameObject* haptic = hapticFeedbackObject.Get()) {
        PlayFeedback(haptic);
    }
    if (EnemyRoomBase* owner = room.Get()) {
        // The one road of a death: the room takes the enemy off the world's registry and its own
        // list, has the level pay the reward and destroys our object; the destruction happens
        // at the end of the frame, so the bar below still goes.
        owner->EnemyDied(this);
    } else {
        if (EnemyWorldBase* wm = worldManager.Get()) {
            wm->UnRegisterEnemy(this);
        }
        GetLog().Warning("Enemy '" + GetGameObject().Name() + "' died without a room");
        GetEngine().Destroy(&GetGameObject());
    }
    if (EnemyHBAr* bar = healthBarScript.Get()) {
        bar->Destroy();
    }
}

void EnemyBase::SpawnDeathParticles() {
    if (deathBomb.empty()) {
        return;
    }
    GetEngine().Instantiate(deathBomb, GetTransform().Position());
}

void EnemyBase::OnControllerColliderHit(const engine::ControllerHit& hit) {
    if (isCollided || hit.collider == nullptr) {
        return;
    }
    CharBase* hero = hit.collider->GetGameObject().GetComponent<CharBase>();
    if (hero == nullptr) {
        return;
    }
    isCollided = true;
    hero->GetDamage(enemyCollisionDamage);
    StartRoutine("SetCollision", SetCollision());
}

engine::Routine EnemyBase::SetCollision() {
    co_await engine::WaitSeconds(kCollisionCooldown);
    isCollided = false;
}

void EnemyBase::Describe(nlohmann::json& out) const {
    out["currentHealth"] = enemyStats.currentHealth;
    out["maxHealth"] = enemyStats.maxHealth;
    out["damage"] = enemyStats.damage;
    out["gold"] = killReward.gold;
    out["exp"] = killReward.exp;
    out["collisionDamage"] = enemyCollisionDamage;
    out["isCollided"] = isCollided;
    out["hasHealthBar"] = static_cast<bool>(healthBar);
    const engine::GameObject* point = spawnedPoint.Get();
    out["spawnedPoint"] = point != nullptr ? point->Name() : "";
}

}  // namespace game
