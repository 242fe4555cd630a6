#pragma once

#include "game/run/level_base.h"

namespace game {

// The tutorial scene's level; it behaves as any level but is not a Level, so the locator
// cannot hold it (a final gate in the tutorial finds no level).
class TutorialLevel : public LevelBase {
public:
    ONETHUMB_COMPONENT(TutorialLevel)
};

}  // namespace game
