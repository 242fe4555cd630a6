/*
 * Places an area object at the hero's position during the follow phase and triggers its blast at
 * the attack event. Follow and Attack share attackObject: while it is set, Follow makes nothing
 * new, and without it Attack does nothing.
 */
#include "game/enemies/attacks/mage_attack.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/hero/char_base.h"

namespace game {

void MageAttack::Start() {
    if (!GetEngine().Templates().Has(mageAttack)) {
        GetLog().Warning("MageAttack on '" + GetGameObject().Name() + "': template '" + mageAttack +
                         "' is unknown; the mage never marks an area");
    }
}

void MageAttack::Follow() {
    // Follow runs every frame, so this check keeps the area where it was first placed instead of
    // making one per frame.
    if (attackObject) {
        return;
    }
    CharBase* hero = mainChar.Get();
    engine::Engine& engine = GetEngine();
    // Checked here too, so a missing template is one line at start and not one per frame.
    if (hero == nullptr || !engine.Templates().Has(mageAttack)) {
        return;
    }
    engine::GameObject* clone = engine.Instantiate(mageAttack, hero->GetTransform().Position());
    if (clone == nullptr) {
        return;
    }
    attackObject = clone;
    mageAttackScript = clone->GetComponent<MageAttackObject>();
    if (MageAttackObject* area = mageAttackScript.Get()) {
        // The damage is handed over when the ground is marked, so the blast uses the stats held at
        // that moment.
        area->ActivateDamageEffect(enemyStats.damage);
    } else {
        GetLog().Warning("MageAttack: template '" + mageAttack + "' carries no MageAttackObject");
    }
}

void MageAttack::Attack() {
    if (!attackObject) {
        return;
    }
    if (MageAttackObject* area = mageAttackScript.Get()) {
        area->ActivateDiamondEffect();
    }
}

// The current area goes with the mage, even when its blast has already begun.
void MageAttack::OnDestroy() {
    GetEngine().Destroy(attackObject.Get());
}

void MageAttack::Describe(nlohmann::json& out) const {
    EnemyAttackBase::Describe(out);
    out["mageAttack"] = mageAttack;
    out["hasArea"] = static_cast<bool>(attackObject);
}

}  // namespace game
