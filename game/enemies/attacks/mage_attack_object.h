#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/projectiles/pass_through_volume.h"

namespace engine {
class GameObject;
}

namespace game {

class CharBase;

// The mage's marked area. Its trigger volume tracks whether the hero stands inside; the blast
// hurts the hero once if it is inside during the damage window. Projectiles fly through it: it
// marks ground, it is not a body.
class MageAttackObject : public PassThroughVolume {
public:
    ONETHUMB_COMPONENT(MageAttackObject)

    // The blast needs this long after the attack event before it can hurt.
    static constexpr float kDamageDelay = 1.1f;
    // The area object is gone this long after the attack event.
    static constexpr float kDestroyDelay = 2.0f;

    // Tuning data: the area marker, shown from the moment the object is made.
    engine::Ref<engine::GameObject> damageEffect;
    // Tuning data: the blast effect, shown at the attack event.
    engine::Ref<engine::GameObject> diamondEffect;
    // The hero while it is inside the trigger volume.
    engine::Ref<CharBase> charInsideCollider;
    float damage = 0.0f;

    void ActivateDamageEffect(float _damage);
    void ActivateDiamondEffect();
    // Tuning data: the end of the damage window, seconds after the blast starts.
    void SetParticleLifeTime(float seconds) { particleLifeTime = seconds; }
    float ParticleLifeTime() const { return particleLifeTime; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine CheckDamage();

    float particleLifeTime = 1.8f;
};

}  // namespace game
