/*
 * Runs a dash that is announced first: Attack restarts a warning line, the Move routine waits for
 * it to finish, and FixedUpdate then pulls the enemy towards the point where the line ended. The
 * isAttacking flag links the stages: Move raises it, the dash steps and the contact damage both
 * depend on it, and FixedUpdate lowers it when the dash clock runs out.
 */
#include "game/enemies/attacks/wretched_attack.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/enemies/attacks/red_warning_beam.h"
#include "game/hero/char_base.h"

namespace game {

engine::GameObject& WretchedAttack::FireObject() const {
    engine::GameObject* point = firePoint.Get();
    return point != nullptr ? *point : GetGameObject();
}

void WretchedAttack::Start() {
    lastProjectilePosition = GetTransform().Position();
    time = 0.0f;
    if (!firePoint) {
        GetLog().Warning("WretchedAttack on '" + GetGameObject().Name() +
                         "' has no firePoint; the enemy's origin is used");
    }
}

void WretchedAttack::Attack() {
    engine::GameObject* line = redWarning.Get();
    if ((line == nullptr || !line->ActiveInHierarchy()) && !redWarningTemplate.empty()) {
        if (engine::GameObject* clone = GetEngine().Instantiate(
                redWarningTemplate, FireObject().GetTransform().Position())) {
            redWarning = clone;
            line = clone;
        }
    }
    // An inactive line that no template can replace would never grow.
    RedWarningBeam* beam = line != nullptr && line->ActiveInHierarchy()
                               ? line->GetComponent<RedWarningBeam>()
                               : nullptr;
    CharBase* hero = mainChar.Get();
    if (beam == nullptr || hero == nullptr) {
        GetLog().Warning(kMissingLine);
        return;
    }
    redWarningBeam = beam;
    beam->targetChar = hero;
    beam->startPoint = &FireObject();
    lastPosition = hero->GetTransform().Position();
    beam->SetMaxRange(maxRange);
    // Comes after the target and start point are set, because it takes the aim from them at once.
    beam->FakeUpdate();
    StartRoutine("Move", Move());
}

engine::Routine WretchedAttack::Move() {
    // The beam stores its end only when it folds back after maxRange seconds, so an earlier read
    // would return an old point. With maxRange 1 the dash begins about 1.1 seconds after the
    // attack.
    co_await engine::WaitSeconds(maxRange + kDashDelay);
    // If the beam is gone, the dash uses the point stored before, which is the enemy's position at
    // Start until a line has been read.
    if (const RedWarningBeam* beam = redWarningBeam.Get()) {
        lastProjectilePosition = beam->GetLastPosition();
    }
    isAttacking = true;
}

void WretchedAttack::FixedUpdate() {
    if (!isAttacking) {
        return;
    }
    time += GetTime().fixedDeltaTime;
    if (maxRange > time) {
        // Straight on the transform, past the mover: the dash is not stopped by what it hits,
        // and it closes the gap in height too.
        engine::Transform& transform = GetTransform();
        const engine::Vec3 position = transform.Position();
        // Each step leaves nine tenths of the gap: 10 units become 9, then 8.1. At 0.02 seconds a
        // step, a one-second dash ends about 0.06 units short.
        transform.SetPosition(position + kDashShare * (lastProjectilePosition - position));
    } else {
        isAttacking = false;
        // Rewound so that the next dash gets its full duration.
        time = 0.0f;
    }
}

void WretchedAttack::OnTriggerEnter(engine::Collider& other) {
    if (!isAttacking) {
        return;
    }
    if (CharBase* hero = other.GetGameObject().GetComponent<CharBase>()) {
        hero->GetDamage(enemyStats.damage);
    }
}

// Also removes a line object that was assigned rather than cloned, unless it is the enemy itself.
void WretchedAttack::OnDestroy() {
    engine::GameObject* line = redWarning.Get();
    // A line drawn by the enemy's own object is not removed with the enemy's body.
    if (line != nullptr && line != &GetGameObject()) {
        GetEngine().Destroy(line);
    }
}

void WretchedAttack::Describe(nlohmann::json& out) const {
    EnemyAttackBase::Describe(out);
    out["maxRange"] = maxRange;
    out["time"] = time;
    out["isAttacking"] = isAttacking;
    out["lastProjectilePosition"] = {lastProjectilePosition.x, lastProjectilePosition.y,
                                     lastProjectilePosition.z};
    out["hasWarningLine"] = static_cast<bool>(redWarningBeam);
}

}  // namespace game
