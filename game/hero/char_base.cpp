/*
 * Holds the hero's live stats and carries a hit from contact to death. Setup wires movement and
 * battle, copies the equipment totals into the stats and then builds the bar, each step reading
 * what the earlier ones left. A projectile's trigger contact leads to GetDamage, which settles
 * health, number, feedback and bar, and calls Killed once health is used up. CharBattle works on
 * its own copy of the stats and its own pointer to the enemy list, so changes to damage or list
 * are pushed to it.
 */
#include "game/hero/char_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/floating_text.h"
#include "game/hero/hero_hit_feedback.h"
#include "game/projectiles/projectile_base.h"
#include "game/services/data_transfer.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"

namespace game {

// Starts with an empty list, so the pointer is valid before a room hands over its own.
CharBase::CharBase() : enemyList(std::make_shared<EnemyList>()) {}

void CharBase::Setup() {
    SetupComponents();
    SetupCharStats();
    // Must come last: the bar shows the health set by SetupCharStats, and its height comes from
    // the mover reached through the control found by SetupComponents.
    SetupHealthBar();
}

// Control and battle each receive a pointer to the other, so both are looked up before either is
// set up. Either may be null, and the other is still set up.
void CharBase::SetupComponents() {
    control = GetGameObject().GetComponent<CharControl>();
    battle = GetGameObject().GetComponent<CharBattle>();
    if (CharBattle* b = battle.Get()) {
        // The stats are still zero here; SetupCharStats replaces the copy.
        b->Setup(control.Get(), charStats);
    } else {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no CharBattle: it cannot fire");
    }
    if (CharControl* c = control.Get()) {
        c->Setup(battle.Get());
    } else {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no CharControl: it cannot move");
    }
}

// Without a scene loader or its data the stats stay as they were, and SetupHealthBar then draws
// the bar from those.
void CharBase::SetupCharStats() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    SceneLoader* loader = provider != nullptr ? provider->GetSceneLoader() : nullptr;
    if (loader == nullptr) {
        return;
    }
    if (loader->dataTransfer == nullptr) {
        GetLog().Warning("Attach data transfer to Scene Loader!!!!");
        return;
    }
    // The equipment totals are taken as they are: no base values, no multipliers.
    const Stats& s = loader->dataTransfer->characterStats;
    charStats.damage = s.attackDamage;
    if (CharBattle* b = battle.Get()) {
        b->UpdateCharStats(charStats);
    }
    charStats.armor = s.characterDefense;
    charStats.currentHealth = s.charachterHP;
    charStats.maxHealth = s.charachterHP;
    // Sent again now that armor and health are filled in, so the battle's copy matches the whole
    // set.
    if (CharBattle* b = battle.Get()) {
        b->UpdateCharStats(charStats);
    }
}

void CharBase::SetupHealthBar() {
    if (floatingTextCanvas.empty()) {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no floating text template");
    }
    if (healthBarObject.empty()) {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no health bar template");
        return;
    }
    engine::GameObject* clone = GetEngine().Instantiate(healthBarObject, GetHealthBarPosition());
    if (clone == nullptr) {
        return;
    }
    // Stored before the script is checked, so healthBar can be set while healthBarScript is empty.
    // Later code therefore tests the script, not the object.
    healthBar = clone;
    healthBarScript = clone->GetComponent<CharHBar>();
    CharHBar* bar = healthBarScript.Get();
    if (bar == nullptr) {
        GetLog().Warning("Health bar template " + healthBarObject + " carries no CharHBar");
        return;
    }
    bar->Setup(&GetGameObject(), ControllerHeight());
    bar->UpdateBar(charStats.maxHealth, charStats.currentHealth);
}

float CharBase::ControllerHeight() const {
    const CharControl* c = control.Get();
    const engine::CharacterController* mover = c != nullptr ? c->controller.Get() : nullptr;
    return mover != nullptr ? mover->height : 0.0f;
}

// Two mover heights above the hero's position: with height 2 and the hero at y 0 the result is y
// 4. Without a mover it is the hero's own position. Damage numbers start from the same point.
engine::Vec3 CharBase::GetHealthBarPosition() const {
    const engine::Vec3 p = GetTransform().Position();
    return engine::Vec3(p.x, p.y + 2.0f * ControllerHeight(), p.z);
}

// Both components share the list object itself, so enemies added or removed through any holder are
// seen here and in the battle without another call.
void CharBase::SetEnemies(std::shared_ptr<EnemyList> list) {
    enemyList = list;
    if (CharBattle* b = battle.Get()) {
        b->UpdateEnemyList(std::move(list));
    }
}

void CharBase::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& entering = other.GetGameObject();
    const ProjectileBase* projectile = entering.GetComponent<ProjectileBase>();
    // Our own shots carry our layer and pass through us.
    if (projectile == nullptr || entering.Layer() == GetGameObject().Layer()) {
        return;
    }
    GetDamage(projectile->damage);
}

void CharBase::GetDamage(float damageAmount) {
    // Hits that arrive after death are dropped, so they show no number and do not run Killed
    // again.
    if (charStats.currentHealth <= 0.0f) {
        return;
    }
    float newHealth = charStats.currentHealth - damageAmount;
    charStats.currentHealth = newHealth;
    // A lethal hit with the chance unspent leaves 1 health. From 30 health a hit of 50 gives -20,
    // and the amount shown becomes -20 - 1 + 50 = 29. From exactly 1 health the amount shown is 0,
    // which also skips the feedback below.
    if (newHealth <= 0.0f && isSecondChance) {
        isSecondChance = false;
        charStats.currentHealth = 1.0f;
        // Show what was actually taken: everything but the last point.
        damageAmount = newHealth - 1.0f + damageAmount;
        newHealth = 1.0f;
    }
    // With a maximum of 100 the limit is about 3: a hit that leaves 2 spends the chance, one that
    // leaves 5 keeps it.
    if (newHealth < kSecondChanceThreshold * charStats.maxHealth) {
        isSecondChance = false;
    }
    SpawnDamageFloatingText(damageAmount);
    if (HeroHitFeedback* feedback = hitFeedback.Get(); feedback != nullptr && damageAmount > 0.0f) {
        feedback->Hit();
    }
    GetGameObject().SendMessage("Hurt");  // the scene may answer with a sound
    if (CharHBar* bar = healthBarScript.Get()) {
        bar->UpdateBar(charStats.maxHealth, charStats.currentHealth);
    }
    if (charStats.currentHealth <= 0.0f) {
        charStats.currentHealth = 0.0f;
        Killed();
    }
}

void CharBase::SpawnDamageFloatingText(float damageAmount) {
    // The previous number is handed to Spawn and replaced by the one returned, ready for the next
    // hit.
    floatingTextScript =
        FloatingText::Spawn(GetEngine(), floatingTextCanvas, GetHealthBarPosition(),
                            GetGameObject(), damageAmount, floatingTextScript.Get());
}

// The order matters: the control must still exist to start the death animation, so it is destroyed
// at the end, after the listeners have run.
void CharBase::Killed() {
    if (CharControl* c = control.Get()) {
        c->Killed();
    }
    if (OnKilled.HasListeners()) {
        OnKilled.Invoke();
    } else {
        GetLog().Warning("Hero " + GetGameObject().Name() + " died without a world manager");
    }
    if (CharHBar* bar = healthBarScript.Get()) {
        bar->Destroy();
    }
    engine::Engine& engine = GetEngine();
    engine.Destroy(battle.Get());
    engine.Destroy(control.Get());
}

// Ends control as Killed does, but starts no death animation and raises no event. CharControl's
// OnDestroy puts the animator back to idle.
void CharBase::Win() {
    engine::Engine& engine = GetEngine();
    engine.Destroy(battle.Get());
    engine.Destroy(control.Get());
}

engine::Vec3 CharBase::GetFeetPosition() const {
    return GetTransform().Position();
}

void CharBase::SetCharAttackDamage(float value) {
    charStats.damage = value;
    // Shots take their damage from the battle's copy, so setting it here alone would not change
    // them. The health setters need no such push, since the battle reads only damage.
    if (CharBattle* b = battle.Get()) {
        b->UpdateCharStats(charStats);
    }
}

void CharBase::SetNewHealth() {
    if (CharHBar* bar = healthBarScript.Get()) {
        bar->UpdateBar(charStats.maxHealth, charStats.currentHealth);
    }
}

void CharBase::Describe(nlohmann::json& out) const {
    out["currentHealth"] = charStats.currentHealth;
    out["maxHealth"] = charStats.maxHealth;
    out["damage"] = charStats.damage;
    out["armor"] = charStats.armor;
    out["isSecondChance"] = isSecondChance;
    // SetEnemies accepts a null list, so the pointer is checked before counting.
    out["enemies"] = enemyList != nullptr ? enemyList->size() : 0;
    out["healthBar"] = static_cast<bool>(healthBar);
}

}  // namespace game
