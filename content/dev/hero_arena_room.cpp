/*
 * Gives the hero its targets at start, then checks each update until the hero walks and switches
 * its attack on once.
 */
#include "content/dev/hero_arena_room.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"

namespace content {

void HeroArenaRoom::Start() {
    game::CharBase* body = hero.Get();
    if (body == nullptr) {
        GetLog().Warning("HeroArena: the room has no hero to hand its targets to");
        return;
    }
    body->SetEnemies(enemyList);
}

void HeroArenaRoom::Update() {
    if (armed) {
        return;
    }
    game::CharBase* body = hero.Get();
    game::CharControl* control = body != nullptr ? body->control.Get() : nullptr;
    if (control == nullptr || !control->isWalking) {
        return;
    }
    // The flag is set only after a battle component was found and switched on; without one, the
    // next update in which the hero walks tries again.
    if (game::CharBattle* battle = body->battle.Get()) {
        battle->ActivateEnemyAttack(true);
        armed = true;
    }
}

void HeroArenaRoom::Describe(nlohmann::json& out) const {
    out["targets"] = enemyList->size();
    out["armed"] = armed;
}

}  // namespace content
