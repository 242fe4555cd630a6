/*
 * Alternates between two named routines that start each other: AttackRoutine tracks the hero,
 * locks and attacks, then Move turns and walks one leg to a randomly drawn clear spot.
 * FindMoveDirection picks that leg. The flags facingWrongWay and notInPosition, raised just before
 * Move starts, keep its two loops running until Turn, MoveToPosition or Move itself lowers them.
 * Gravity runs apart from both routines, in Update, so it acts during follow, attack and walk
 * alike.
 */
#include "game/enemies/movement/walking.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/hero/char_base.h"

namespace game {

namespace {

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinAngleProduct = 1e-15f;

// Degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(const engine::Vec3& a, const engine::Vec3& b) {
    const float product = glm::dot(a, a) * glm::dot(b, b);
    if (product < kMinAngleProduct) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, for which acos returns NaN.
    const float cosine = std::clamp(glm::dot(a, b) / std::sqrt(product), -1.0f, 1.0f);
    return std::acos(cosine) * kRadToDeg;
}

}  // namespace

void Walking::Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
                    engine::CharacterController* controller) {
    EnemyMovementBase::Setup(charRef, _enemyBase, _attackBase, controller);
    runHash = engine::Animator::StringToHash("IsRunning");
    attackHash = engine::Animator::StringToHash("Attack");
    StartRoutine("AttackRoutine", AttackRoutine());
}

engine::Routine Walking::AttackRoutine() {
    SetAnimatorBool(runHash, false);
    const double followEnd =
        GetTime().time + GetRandom().Range(minFollowDuration, maxFollowDuration);
    if (EnemyAttackBase* attack = attackBase.Get()) {
        attack->FollowStarted();
    }
    while (GetTime().time < followEnd) {
        if (EnemyAttackBase* attack = attackBase.Get()) {
            attack->Follow();
        }
        TurnTowardsHero();
        co_await engine::NextFrame();
    }
    LockTargetPoint();
    co_await engine::WaitSeconds(lockedDuration);
    SetAnimatorTrigger(attackHash);
    MeasureAttackIfNeeded();
    co_await engine::WaitSeconds(attackDurationOffset);
    // With no clear direction found, the enemy stays put and a new follow phase starts without a
    // leg.
    if (!FindMoveDirection()) {
        ++boxedInCycles;
        StartRoutine("AttackRoutine", AttackRoutine());
        co_return;
    }
    facingWrongWay = true;
    notInPosition = true;
    StartRoutine("Move", Move());
}

bool Walking::FindMoveDirection() {
    engine::PhysicsWorld& physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    // Every layer but the enemy's own, so bodies sharing its layer do not block a leg.
    const engine::LayerMask others = ~engine::Layers::Bit(GetGameObject().Layer());
    const engine::Vec3 position = GetTransform().Position();
    const engine::Vec3 origin = position - engine::Vec3(0.0f, kRayDrop, 0.0f);
    const engine::Vec3 facing = GetTransform().Forward();
    // The draws are capped, so an enemy walled in on all sides gets false instead of looping here.
    // With facing (0, 0, 1), moveDistance 3 and a draw of 90 degrees, v lies 3 units to its side.
    for (int draw = 0; draw < kMaxLegDraws; ++draw) {
        const float angle = GetRandom().Range(0.0f, 360.0f);
        const engine::Vec3 v = (engine::AngleAxis(angle, engine::kUp) * facing) * moveDistance;
        if (physics.Raycast(origin, v, moveDistance, others)) {
            continue;
        }
        moveDirection = v;
        movePosition = engine::Vec3(position.x + v.x, position.y, position.z + v.z);
        return true;
    }
    return false;
}

engine::Routine Walking::Move() {
    while (facingWrongWay) {
        Turn();
        co_await engine::NextFrame();
    }
    SetAnimatorBool(runHash, true);
    float travelled = 0.0f;
    while (notInPosition) {
        // Measured around MoveToPosition alone, so falling in Update does not count as progress
        // for an enemy stuck at a wall.
        const engine::Vec3 before = GetTransform().Position();
        MoveToPosition();
        const engine::Vec3 step = GetTransform().Position() - before;
        if (glm::dot(step, step) < kBlockedSquared) {
            notInPosition = false;
        }
        // Pushed off its line (sliding along a wall, shoved by a body) an enemy can pass its
        // target without arriving and slide on for ever; a leg never runs longer than itself.
        travelled += glm::length(engine::Vec3(step.x, 0.0f, step.z));
        if (travelled > moveDistance + ArrivalReach()) {
            notInPosition = false;
        }
        co_await engine::NextFrame();
    }
    StartRoutine("AttackRoutine", AttackRoutine());
}

void Walking::Turn() {
    const float length = glm::length(moveDirection);
    const engine::Vec3 d =
        length > kMinDirectionLength ? moveDirection / length : engine::Vec3(0.0f);
    // Clamped because a long frame could give a factor above 1 and swing the facing past its goal.
    const float t = std::clamp(kTurnRate * GetTime().deltaTime, 0.0f, 1.0f);
    const engine::Vec3 facing = GetTransform().Forward();
    const engine::Vec3 turned = facing + (d - facing) * t;
    SetFacing(turned);
    // Each step closes only a share of the gap, so the last few degrees are snapped to let the
    // loop in Move end. A nearly zero moveDirection makes d zero; AngleBetween then gives 0 and
    // the turn ends at once.
    if (AngleBetween(GetTransform().Forward(), d) <= kFacedDegrees) {
        SetFacing(d);
        facingWrongWay = false;
    }
}

void Walking::MoveToPosition() {
    engine::CharacterController* controller = enemyController.Get();
    if (controller == nullptr) {
        return;
    }
    engine::Transform& self = GetTransform();
    movePosition.y = self.Position().y + controller->center.y;
    const engine::Vec3 facing = self.Forward();
    controller->Move(engine::Vec3(facing.x, 0.0f, facing.z) * GetTime().deltaTime * moveSpeed);
    if (glm::length(self.Position() - movePosition) <= ArrivalReach()) {
        notInPosition = false;
    }
}

float Walking::ArrivalReach() const {
    const engine::CharacterController* controller = enemyController.Get();
    if (controller == nullptr) {
        return kArrivalSlack;
    }
    const float scale = GetTransform().LocalScale().x;
    // With radius 0.5, skin 0.08 and scale 2 the reach is 1.16 plus the slack. Move adds the same
    // reach to its limit on the distance walked.
    return controller->radius * scale + controller->skinWidth * scale + kArrivalSlack;
}

void Walking::TurnTowardsHero() {
    CharBase* hero = Hero();
    if (hero == nullptr) {
        return;
    }
    const engine::Vec3 self = GetTransform().Position();
    const engine::Vec3 target = hero->GetTransform().Position();
    const engine::Vec3 offset(target.x - self.x, 0.0f, target.z - self.z);
    const float t = std::clamp(kTurnRate * GetTime().deltaTime, 0.0f, 1.0f);
    const engine::Vec3 facing = GetTransform().Forward();
    // The offset keeps its length, unlike d in Turn, so a distant hero draws the facing round
    // faster. With t at 0.1 and the hero square to the side, 1 unit away turns it about 6 degrees,
    // 10 units away about 48.
    SetFacing(facing + (offset - facing) * t);
}

void Walking::Update() {
    ApplyGravity();
}

void Walking::ApplyGravity() {
    engine::PhysicsWorld& physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    isGrounded = physics.CheckSphere(GetTransform().Position(), groundDistance, ground,
                                     engine::QueryTriggers::Ignore);
    // Dropping the downward speed on the ground keeps it from building up while standing. The
    // frame's gravity is added afterwards, so a grounded enemy is still pressed down a little:
    // gravity -10 and a 0.02 s frame give -0.2 units per second, a move of 0.004 units.
    if (isGrounded && verticalVelocity.y < 0.0f) {
        verticalVelocity.y = 0.0f;
    }
    const float dt = GetTime().deltaTime;
    verticalVelocity.y += physics.gravity.y * dt;
    if (engine::CharacterController* controller = enemyController.Get()) {
        controller->Move(verticalVelocity * dt);
    }
}

void Walking::Describe(nlohmann::json& out) const {
    EnemyMovementBase::Describe(out);
    out["facingWrongWay"] = facingWrongWay;
    out["notInPosition"] = notInPosition;
    out["isGrounded"] = isGrounded;
    out["movePosition"] = {movePosition.x, movePosition.y, movePosition.z};
    out["boxedInCycles"] = boxedInCycles;
}

}  // namespace game
