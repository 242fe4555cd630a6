/*
 * Launches one shell per attack and turns the enemy to face the hero. The shell is spawned at the
 * fire point first, then its ShamanArtillery is given the hero's feet as they are at that moment,
 * so a hero who moves on is not followed.
 */
#include "game/enemies/attacks/shaman_attack.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/enemies/attacks/shaman_artillery.h"
#include "game/hero/char_base.h"

namespace game {

void ShamanAttack::Start() {
    if (!firePoint) {
        GetLog().Warning("ShamanAttack on '" + GetGameObject().Name() +
                         "' has no firePoint; the enemy's origin is used");
    }
}

void ShamanAttack::Attack() {
    CharBase* hero = mainChar.Get();
    if (hero == nullptr) {
        return;
    }
    // Read before the turn below, so this shell's start does not depend on the new facing.
    const engine::GameObject* point = firePoint.Get();
    const engine::Vec3 from =
        (point != nullptr ? point->GetTransform() : GetTransform()).Position();
    engine::GameObject* shell = GetEngine().Instantiate(shamanAttackTemplate, from);
    if (shell == nullptr) {
        return;
    }
    attackObject = shell;
    shell->SetLayer(GetGameObject().Layer());

    engine::Transform& transform = GetTransform();
    const engine::Vec3 heroPosition = hero->GetTransform().Position();
    const engine::Vec3 position = transform.Position();
    // Height is left out so that the enemy turns without tilting. A hero directly above or below
    // leaves a zero vector, which gives no direction to face.
    const engine::Vec3 facing(heroPosition.x - position.x, 0.0f, heroPosition.z - position.z);
    if (glm::length(facing) > 0.0f) {
        transform.SetForward(facing);
    }

    // Setup works out the launch velocity from the shell's own position, so the shell must already
    // be in place.
    if (ShamanArtillery* artillery = shell->GetComponent<ShamanArtillery>()) {
        artillery->Setup(hero->GetFeetPosition(), enemyStats.damage);
    } else {
        GetLog().Warning("ShamanAttack: template '" + shamanAttackTemplate +
                         "' carries no ShamanArtillery");
    }
}

void ShamanAttack::Describe(nlohmann::json& out) const {
    EnemyAttackBase::Describe(out);
    out["shamanAttackTemplate"] = shamanAttackTemplate;
    out["shellInFlight"] = static_cast<bool>(attackObject);
}

}  // namespace game
