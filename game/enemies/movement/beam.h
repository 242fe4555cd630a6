#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/movement/enemy_movement_base.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Teleports between spawn points: faces the hero, locks, attacks, dives out of sight and asks
// the world to move it; its cycle starts again only when the enemy reappears (OnBeam).
class Beam : public EnemyMovementBase {
public:
    ONETHUMB_COMPONENT(Beam)

    // Seconds between the dive and the beam order.
    static constexpr float kDiveSeconds = 0.8f;
    // The teleport effect plays this much faster than authored.
    static constexpr float kEffectSpeed = 2.0f;

    uint32_t attackHash = 0;
    // Editable: template name of the teleport effect.
    std::string teleportEffectTemplate;
    // The effect's clone, made on first use and reused.
    engine::Ref<engine::ParticleSystem> teleportParticle;
    float minFollowDuration = 0.0f;
    float maxFollowDuration = 1.0f;
    float lockedDuration = 0.5f;
    float delayAfterAttack = 0.5f;

    void Setup(CharBase* charRef, EnemyBase* _enemyBase, EnemyAttackBase* _attackBase,
               engine::CharacterController* controller) override;
    // Joined to the enemy's OnBeam for one beam.
    void Beamed();
    void StartBeamEffect();

    int BeamCount() const { return beamCount; }

    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine AttackRoutine();
    void LeaveOnBeam();

    engine::Event::Token beamToken = 0;
    int beamCount = 0;
};

}  // namespace game
