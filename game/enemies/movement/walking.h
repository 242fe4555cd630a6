#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_types.h"
#include "game/enemies/movement/enemy_movement_base.h"

namespace game {

// Follows the hero with a smooth turn, locks, attacks, then turns to a random free direction
// and runs a leg of up to `moveDistance` along it before the next cycle: until it arrives, is
// blocked, or has run the leg's length without arriving. Falls under gravity while switched on.
class Walking : public EnemyMovementBase {
public:
    ONETHUMB_COMPONENT(Walking)

    // Draws of a free wander leg per cycle. An enemy boxed in on all sides finds none; it then
    // keeps its place and goes straight on with the next cycle.
    static constexpr int kMaxLegDraws = 32;
    // The free-path ray starts this far below the enemy's position.
    static constexpr float kRayDrop = 0.3f;
    // A step shorter than this (squared) means the enemy is blocked.
    static constexpr float kBlockedSquared = 1e-10f;
    // Turning ends within this many degrees of the leg's direction.
    static constexpr float kFacedDegrees = 2.0f;
    // Turn rate: the share of the remaining turn taken per second.
    static constexpr float kTurnRate = 10.0f;
    // Arrival slack added to the mover's radius and skin.
    static constexpr float kArrivalSlack = 0.5f;

    engine::Vec3 moveDirection{0.0f};
    engine::Vec3 movePosition{0.0f};
    bool facingWrongWay = true;
    bool notInPosition = true;
    // Editable.
    float moveSpeed = 3.0f;
    float moveDistance = 7.0f;
    engine::Vec3 verticalVelocity{0.0f};
    bool isGrounded = false;
    float groundDistance = 1.0f;
    // Tuning data: the layers that count as ground.
    engine::LayerMask ground = 0;
    uint32_t runHash = 0;
    uint32_t attackHash = 0;
    // Editable.
    float attackDurationOffset = 2.7f;
    float minFollowDuration = 0.0f;
    float maxFollowDuration = 2.0f;
    float lockedDuration = 0.5f;

    void Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
               engine::CharacterController* controller) override;

    // Draws a leg whose path is free; false when every draw was blocked.
    bool FindMoveDirection();
    void Turn();
    void MoveToPosition();
    // How close to the leg's end counts as there: the mover's radius and skin (scaled by the
    // x scale) plus kArrivalSlack.
    float ArrivalReach() const;
    // Counts cycles in which no free leg was found.
    int BoxedInCycles() const { return boxedInCycles; }

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine AttackRoutine();
    engine::Routine Move();
    void TurnTowardsHero();
    void ApplyGravity();

    int boxedInCycles = 0;
};

}  // namespace game
