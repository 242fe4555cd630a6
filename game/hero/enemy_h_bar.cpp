/*
 * Shows and hides an enemy's bar by switching its scene object on and off.
 */
#include "game/hero/enemy_h_bar.h"

#include "engine/core/game_object.h"

namespace game {

void EnemyHBAr::EnableBar() {
    UpdatePosition();
    GetGameObject().SetActive(true);
}

void EnemyHBAr::DisableBar() {
    GetGameObject().SetActive(false);
}

}  // namespace game
