#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class CharBase;
class RedLaserBeam;

// Aims a red line at the hero while following, then fires a yellow laser burst along the last
// aim. The burst hurts for every frame its ray touches the hero, in packets of at least
// kDamagePacket; what is below a packet waits for the next burst.
class FlyerAttack : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(FlyerAttack)

    // Damage is held back until this much has gathered, so the hero is not shown a flood of
    // tiny numbers.
    static constexpr float kDamagePacket = 4.0f;

    // Tuning data: the red line's template, which carries a RedLaserBeam.
    std::string laserTemplate;
    // The red line's clone, made at the first follow phase and reused.
    engine::Ref<engine::GameObject> redLaserBeamObj;
    engine::Ref<RedLaserBeam> redLaserBeam;
    // Tuning data: the burst effect; its duration is the length of the burst.
    engine::Ref<engine::ParticleSystem> yellowLaser;
    // Tuning data: where the lasers start; the enemy's own origin stands in when missing.
    engine::Ref<engine::GameObject> firePoint;
    // Gathered but not yet dealt; carried from one burst to the next.
    float damageCollecter = 0.0f;
    // The hero found by the latest ray (scratch).
    engine::Ref<CharBase> charBase;

    void FollowStarted() override;
    void Follow() override;
    // Before any follow phase there is no aim, and the event is let pass.
    void Attack() override;

    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine YellowLaserRoutine();
    engine::GameObject& FireObject() const;
};

}  // namespace game
