#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/hero/enemy_list.h"
#include "game/services/char_stats.h"

namespace game {

class AimTarget;
class CharControl;
class WeaponBase;

// The hero's targeting and firing: on letting go of the stick it turns to the nearest enemy
// and marks it; each attack event of the shooting animation fires the weapon, at most once per
// cooldown.
class CharBattle : public engine::Component {
public:
    ONETHUMB_COMPONENT(CharBattle)

    // Seconds of game time after Setup before the first targeting check.
    static constexpr float kFirstCheckDelay = 0.1f;

    CharBattle();

    // Only damage is used here.
    CharStats charStats;
    engine::Ref<CharControl> charControl;
    // The active room's list object, shared with the room.
    std::shared_ptr<EnemyList> enemyList;
    // Tuning data.
    engine::Ref<WeaponBase> weapon;
    engine::Vec3 fireDirection{0.0f};
    EnemyRef closestEnemy;
    float fireSpeed = 20.0f;  // projectile speed, units per second
    bool canFire = true;
    // The hero may start shooting: set at its first step in an entered room, cleared when the
    // room is left.
    bool isTouchedJoystick = false;
    float fireCoolDown = 0.5f;  // seconds of game time between two firings

    void Setup(CharControl* control, const CharStats& stats);
    void UpdateEnemyList(std::shared_ptr<EnemyList> list) { enemyList = std::move(list); }
    void UpdateCharStats(const CharStats& stats) { charStats = stats; }
    void JoystickPressed();
    void JoystickReleased();
    void ActivateEnemyAttack(bool active) { isTouchedJoystick = active; }
    // One attack event of the shooting animation.
    void Fire();

    void Describe(nlohmann::json& out) const override;

private:
    void CheckEnvironment();
    // The nearest present enemy of the list, or none.
    EnemyRef GetClosestEnemy();
    void FaceToClosestEnemy(AimTarget& enemy);
    void SetFireDirection(const AimTarget& enemy);
    void DisableAllEnemiesAimedIndicators();
    bool HasNoEnemies() const { return enemyList == nullptr || enemyList->empty(); }

    bool warnedNoWeapon = false;
};

}  // namespace game
