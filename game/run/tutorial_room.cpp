/*
 * Writes the tutorial's key before the base exit runs, so the flag does not depend on anyone
 * listening for the room's completion.
 */
#include "game/run/tutorial_room.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace game {

void TutorialRoom::Exit() {
    // The key's presence is the flag.
    if (preferences != nullptr) {
        preferences->SetString(kTutorialPassedKey, "");
    } else {
        GetLog().Warning("Attach preferences to Tutorial Room!!!!");
    }
    RoomBase::Exit();
}

void TutorialRoom::EnemyDied(EnemyBase* deadEnemy) {
    RoomBase::EnemyDied(deadEnemy);
}

}  // namespace game
