#pragma once

#include "game/run/level_base.h"

namespace game {

// The level of the numbered level scenes; the one the locator can hold.
class Level : public LevelBase {
public:
    ONETHUMB_COMPONENT(Level)

    void LevelCompleted() override;
};

}  // namespace game
