#pragma once

#include <limits>
#include <vector>

#include "engine/anim/animator_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class CharBase;
class EnemyAttackBase;
class EnemyBase;

// The enemy's brain: runs its follow - lock - attack cycle as the routine "AttackRoutine",
// started by Setup. The attack clip's event "AnimationAttackOrder" makes the attack strike.
class EnemyMovementBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(EnemyMovementBase)

    // Taken as the attack clip's length when the animator reports no clip at the measurement.
    static constexpr float kNoClipAttackLength = 1.0f;

    EnemyMovementBase();

    engine::Ref<CharBase> mainChar;
    engine::Ref<engine::CharacterController> enemyController;
    engine::Ref<engine::Animator> animator;
    // The base layer's clips as last read.
    std::vector<engine::AnimatorClipInfo> currentClipInfo;
    // Seconds; measured once, at the first attack.
    float attackAnimLength = std::numeric_limits<float>::infinity();
    engine::Ref<EnemyBase> enemyBase;
    engine::Ref<EnemyAttackBase> attackBase;

    // Keeps the partners and takes the animator from the enemy core. Subclasses then start
    // their cycle.
    virtual void Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
                       engine::CharacterController* controller);
    // Removes the animator: the enemy freezes in its pose.
    void UnArm();
    // The attack clip's event.
    void AnimationAttackOrder();

    void Describe(nlohmann::json& out) const override;

protected:
    // Reads the clip of the state playing now. Called right after the "Attack" trigger, which
    // only takes effect at the animator's next update, so this is the state the attack
    // interrupts, not the attack clip itself.
    void SetCurrentAnimDuration();
    void MeasureAttackIfNeeded();
    // The hero's mid-body point into the attack behaviour.
    void LockTargetPoint();
    // Faces the hero on the ground plane at once.
    void FaceHeroDirectly();
    // Turns the enemy's forward to `facing` (height dropped); a zero vector leaves it.
    void SetFacing(const engine::Vec3& facing);
    void SetAnimatorTrigger(uint32_t id);
    void SetAnimatorBool(uint32_t id, bool value);
    CharBase* Hero() const;
};

}  // namespace game
