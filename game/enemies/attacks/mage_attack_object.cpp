/*
 * Shows a marker, then on the attack event shows the blast, starts the damage routine and
 * schedules the object's own removal. The trigger callbacks keep charInsideCollider up to date,
 * and the routine polls it, so a hero who enters during the window is still hit.
 */
#include "game/enemies/attacks/mage_attack_object.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/hero/char_base.h"

namespace game {

void MageAttackObject::ActivateDamageEffect(float _damage) {
    if (engine::GameObject* marker = damageEffect.Get()) {
        marker->SetActive(true);
    }
    damage = _damage;
}

void MageAttackObject::ActivateDiamondEffect() {
    if (engine::GameObject* blast = diamondEffect.Get()) {
        blast->SetActive(true);
    }
    StartRoutine("CheckDamage", CheckDamage());
    Invoke("DestroyOrder", kDestroyDelay, [this] { GetEngine().Destroy(&GetGameObject()); });
}

engine::Routine MageAttackObject::CheckDamage() {
    // The window's end is fixed before the wait, so the lifetime includes the delay. With the
    // default 1.8, a blast at time 10 can hurt from about 11.1 until 11.8, and the object goes at
    // 12. A lifetime of 1.1 or less leaves no window.
    const double windowEnd = GetTime().time + particleLifeTime;
    co_await engine::WaitSeconds(kDamageDelay);
    while (GetTime().time < windowEnd) {
        if (CharBase* hero = charInsideCollider.Get()) {
            // One hit per blast.
            hero->GetDamage(damage);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void MageAttackObject::OnTriggerEnter(engine::Collider& other) {
    if (charInsideCollider) {
        return;
    }
    if (CharBase* hero = other.GetGameObject().GetComponent<CharBase>()) {
        charInsideCollider = hero;
    }
}

void MageAttackObject::OnTriggerExit(engine::Collider& other) {
    if (!charInsideCollider) {
        return;
    }
    if (other.GetGameObject().GetComponent<CharBase>() != nullptr) {
        charInsideCollider.Reset();
    }
}

void MageAttackObject::Describe(nlohmann::json& out) const {
    out["damage"] = damage;
    out["particleLifeTime"] = particleLifeTime;
    out["heroInside"] = static_cast<bool>(charInsideCollider);
    out["blasting"] = IsInvoking("DestroyOrder");
}

}  // namespace game
