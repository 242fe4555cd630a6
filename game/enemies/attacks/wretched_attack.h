#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/attacks/enemy_attack_base.h"

namespace engine {
class GameObject;
}

namespace game {

class RedWarningBeam;

// Warns with a red line along the ground towards the hero, then dashes the enemy's body to the
// line's end; touching the hero during the dash hurts it, once per entry.
class WretchedAttack : public EnemyAttackBase {
public:
    ONETHUMB_COMPONENT(WretchedAttack)

    static constexpr const char* kMissingLine =
        "There is no redWarningBeam. You need to set redWarning on the object";
    // The dash closes this share of the remaining gap per physics step.
    static constexpr float kDashShare = 0.1f;
    // Pause between the line's collapse and the dash.
    static constexpr float kDashDelay = 0.1f;

    engine::Ref<RedWarningBeam> redWarningBeam;
    // The warning line object. A line object of the enemy may be set here; when it is absent or
    // inactive at an attack, redWarningTemplate is cloned and the clone takes its place.
    engine::Ref<engine::GameObject> redWarning;
    // Tuning data: the warning line's template, which carries a RedWarningBeam.
    std::string redWarningTemplate;
    // The hero's position at the latest attack (recorded only).
    engine::Vec3 lastPosition{0.0f};
    // Tuning data: where the warning line starts; the enemy's own origin stands in when missing.
    engine::Ref<engine::GameObject> firePoint;
    // Tuning data: how long the line grows and how long the dash lasts, in seconds.
    float maxRange = 1.0f;
    // The dash clock.
    float time = 0.0f;

    void Attack() override;
    // Nothing of the game calls it; kept for scripted scenes.
    void SetIsAttacking(bool _isAttacking) { isAttacking = _isAttacking; }
    bool IsAttacking() const { return isAttacking; }
    engine::Vec3 LastProjectilePosition() const { return lastProjectilePosition; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine Move();
    engine::GameObject& FireObject() const;

    // The dash target: where the warning line's end had got to.
    engine::Vec3 lastProjectilePosition{0.0f};
    bool isAttacking = false;
};

}  // namespace game
