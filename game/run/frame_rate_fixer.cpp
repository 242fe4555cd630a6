/*
 * Writes both settings into the engine's shared Time once, at start.
 */
#include "game/run/frame_rate_fixer.h"

#include "engine/core/engine.h"

namespace game {

void FrameRateFixer::Start() {
    engine::Time& time = GetEngine().GetTime();
    time.targetFrameRate = 70;
    time.vSyncCount = 0;
}

}  // namespace game
