/*
 * Entering the room triggers the chest's opening animation and completes the level in the same
 * call, without waiting for the animation; with no animator set, the level still completes after a
 * warning.
 */
#include "game/run/chest_room.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "game/run/level_base.h"

namespace game {

void ChestRoom::Enter() {
    if (engine::Animator* animator = chestAnimator.Get()) {
        animator->SetTrigger(engine::Animator::StringToHash("OpenChest"));
    } else {
        GetLog().Warning("Attach chest animator to Chest Room!!!!");
    }
    if (LevelBase* level = currentLevel.Get()) {
        level->LevelCompleted();
    } else {
        GetLog().Warning("Room " + GetGameObject().Name() + " has no level");
    }
}

}  // namespace game
