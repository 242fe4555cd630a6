#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/hero/enemy_list.h"
#include "game/services/char_stats.h"

namespace engine {
class GameObject;
}

namespace game {

class CharBattle;
class CharControl;
class CharHBar;
class FloatingText;
class HeroHitFeedback;

// The hero's body: its live stats, its set-up at the start of a run, the hits it takes (with
// one second chance against a lethal hit), its health bar and damage numbers, and the end of
// its control on death or win.
class CharBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(CharBase)

    // A hit that leaves the hero alive below this share of its maximum spends the second
    // chance without using it.
    static constexpr float kSecondChanceThreshold = 0.03f;

    CharBase();

    // Raised at death, after the death animation has started: the world manager ends the run.
    engine::Event OnKilled;
    CharStats charStats;
    engine::Ref<CharControl> control;
    engine::Ref<CharBattle> battle;
    // Tuning data: the point the camera follows.
    engine::Ref<engine::GameObject> camTarget;
    // The active room's own list object, shared with the room.
    std::shared_ptr<EnemyList> enemyList;
    // Tuning data: template name of the bar, which carries a CharHBar.
    std::string healthBarObject;
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<CharHBar> healthBarScript;
    // Tuning data: template name of the damage number, which carries a FloatingText.
    std::string floatingTextCanvas;
    engine::Ref<FloatingText> floatingTextScript;
    bool isSecondChance = true;
    // Optional tuning data: the flash, shake and low-health warning of a hit.
    engine::Ref<HeroHitFeedback> hitFeedback;

    // Wires the hero's behaviours, takes its stats from the equipment totals and makes its bar.
    // The world manager calls it and listens to OnKilled.
    void Setup();
    void SetEnemies(std::shared_ptr<EnemyList> list);
    void GetDamage(float damageAmount);
    // The run is won: movement and firing end; health and bar stay.
    void Win();
    engine::Vec3 GetFeetPosition() const;
    CharStats GetCharStats() const { return charStats; }
    // The setters leave the bar alone; callers refresh it with SetNewHealth.
    void SetCharCurrentHealth(float value) { charStats.currentHealth = value; }
    void SetCharMaxHealth(float value) { charStats.maxHealth = value; }
    void SetCharAttackDamage(float value);
    void SetNewHealth();

    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;

private:
    void SetupComponents();
    void SetupCharStats();
    void SetupHealthBar();
    engine::Vec3 GetHealthBarPosition() const;
    // Height of the hero's character mover; 0 without one.
    float ControllerHeight() const;
    void Killed();
    void SpawnDamageFloatingText(float damageAmount);
};

}  // namespace game
