/*
 * Chooses the nearest enemy, turns the hero to it and fires level shots at it. Lifting the thumb
 * runs CheckEnvironment, which may start the shooting animation and stores the target; each attack
 * event then calls Fire, which aims again before it shoots. The target, the fire direction and the
 * cooldown flag carry over between these calls.
 */
#include "game/hero/char_battle.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/tweens.h"
#include "game/hero/aim_target.h"
#include "game/hero/char_control.h"
#include "game/hero/weapon_base.h"

namespace game {

CharBattle::CharBattle() : enemyList(std::make_shared<EnemyList>()) {}

void CharBattle::Setup(CharControl* control, const CharStats& stats) {
    charControl = control;
    charStats = stats;
    // This check lets the hero face and mark a target before the stick has been used.
    Invoke("CheckEnvironment", kFirstCheckDelay, [this] { CheckEnvironment(); });
}

// Only the markers go: closestEnemy stays set until the next check replaces it.
void CharBattle::JoystickPressed() {
    DisableAllEnemiesAimedIndicators();
}

void CharBattle::JoystickReleased() {
    CheckEnvironment();
}

void CharBattle::CheckEnvironment() {
    CharControl* control = charControl.Get();
    if (HasNoEnemies()) {
        if (control != nullptr) {
            control->StartIdleAnim();
        }
        return;
    }
    // Letting go before the first step in the room turns and marks, but does not shoot.
    if (isTouchedJoystick && control != nullptr) {
        control->StartAttackAnim();
    }
    closestEnemy = GetClosestEnemy();
    if (AimTarget* enemy = closestEnemy.Aim()) {
        FaceToClosestEnemy(*enemy);
    }
}

// Also switches off the marker of each present enemy it passes, so the caller must mark the winner
// afterwards. The list must not be null; both callers rule that out with HasNoEnemies. With
// distances 5, 3 and 3 the second enemy wins.
EnemyRef CharBattle::GetClosestEnemy() {
    const EnemyRef* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const engine::Vec3 hero = GetTransform().Position();
    for (const EnemyRef& ref : *enemyList) {
        AimTarget* enemy = ref.Aim();
        if (enemy == nullptr) {
            continue;
        }
        // Height counts in this distance, though turning and firing ignore it.
        const float d = glm::distance(hero, enemy->GetTransform().Position());
        // Strictly nearer, so a tie stays with the enemy listed first.
        if (d < bestDistance) {
            best = &ref;
            bestDistance = d;
        }
        enemy->DisableAimedIndicator();
    }
    return best != nullptr ? *best : EnemyRef();
}

void CharBattle::FaceToClosestEnemy(AimTarget& enemy) {
    const engine::Vec3 target = enemy.GetTransform().Position();
    const engine::Vec3 hero = GetTransform().Position();
    if (CharControl* control = charControl.Get()) {
        control->FaceToDirection(engine::Vec3(target.x - hero.x, 0.0f, target.z - hero.z));
    }
    SetFireDirection(enemy);
    enemy.EnableAimedIndicator();
}

void CharBattle::SetFireDirection(const AimTarget& enemy) {
    const engine::Vec3 target = enemy.GetTransform().Position();
    const WeaponBase* w = weapon.Get();
    // Measured from the weapon and kept level, so shots fly flat whatever the heights.
    const engine::Vec3 from =
        w != nullptr ? w->GetTransform().Position() : GetTransform().Position();
    // The length stays the full distance, as nothing here normalises it. With the weapon at x 0.5,
    // z 0 and the target at x 0, z 10 the direction is (-0.5, 0, 10), slightly off the hero's own
    // facing.
    fireDirection = engine::Vec3(target.x - from.x, 0.0f, target.z - from.z);
}

void CharBattle::DisableAllEnemiesAimedIndicators() {
    if (enemyList == nullptr) {
        return;
    }
    for (const EnemyRef& ref : *enemyList) {
        if (AimTarget* enemy = ref.Aim()) {
            enemy->DisableAimedIndicator();
        }
    }
}

void CharBattle::Fire() {
    if (HasNoEnemies()) {
        if (CharControl* control = charControl.Get()) {
            control->StartIdleAnim();
        }
        return;
    }
    // Aiming comes before the cooldown test, so an event during the cooldown still turns the hero
    // to where the target is now.
    if (AimTarget* enemy = closestEnemy.Aim()) {
        FaceToClosestEnemy(*enemy);
    } else {
        // The target is gone: this shot keeps the old direction, the next event turns.
        closestEnemy = GetClosestEnemy();
    }
    if (!canFire) {
        return;
    }
    WeaponBase* w = weapon.Get();
    if (w == nullptr) {
        // Attack events repeat, so the flag keeps this to one log entry.
        if (!warnedNoWeapon) {
            warnedNoWeapon = true;
            GetLog().Warning("Hero " + GetGameObject().Name() + " has no weapon to fire");
        }
        return;
    }
    w->Fire(fireDirection, fireSpeed, charStats.damage);
    // Set only after a real shot. With a cooldown of 0.5, events at 0, 0.3 and 0.6 seconds fire at
    // 0 and 0.6.
    canFire = false;
    GetEngine().GetSystem<engine::Tweens>().DelayedCall(*this, fireCoolDown,
                                                        [this] { canFire = true; });
}

void CharBattle::Describe(nlohmann::json& out) const {
    out["isTouchedJoystick"] = isTouchedJoystick;
    out["canFire"] = canFire;
    out["fireSpeed"] = fireSpeed;
    out["fireDirection"] = {fireDirection.x, fireDirection.y, fireDirection.z};
    out["targets"] = enemyList != nullptr ? enemyList->size() : 0;
    out["hasTarget"] = static_cast<bool>(closestEnemy);
}

}  // namespace game
