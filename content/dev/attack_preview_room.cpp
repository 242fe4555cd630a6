/*
 * At start, gives the hero its enemies, activates them and then switches on the hero's attack.
 */
#include "content/dev/attack_preview_room.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"

namespace content {

void AttackPreviewRoom::Start() {
    game::CharBase* body = hero.Get();
    if (body == nullptr) {
        GetLog().Warning("AttackPreview: the room has no hero for its enemies to fight");
        return;
    }
    body->SetEnemies(enemyList);
    for (const engine::Ref<game::EnemyBase>& enemy : *enemyList) {
        // An empty reference is skipped, so the rest still wake.
        if (game::EnemyBase* e = enemy.Get()) {
            e->Activate();
        }
    }
    if (game::CharBattle* battle = body->battle.Get()) {
        battle->ActivateEnemyAttack(true);
    }
    // Reached even when the hero has no battle component, so it reports woken enemies, not a
    // shooting hero.
    awake = true;
}

void AttackPreviewRoom::Describe(nlohmann::json& out) const {
    out["enemies"] = enemyList->size();
    out["awake"] = awake;
}

}  // namespace content
