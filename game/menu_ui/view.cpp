/*
 * Shows or hides a menu screen by switching its whole scene object on or off.
 */
#include "game/menu_ui/view.h"

#include "engine/core/game_object.h"

namespace game {

void View::Hide() {
    GetGameObject().SetActive(false);
}

void View::Show() {
    GetGameObject().SetActive(true);
}

}  // namespace game
