#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// The player's level progress: the highest level reached and the level selected next.
class LevelManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(LevelManager)

    static constexpr int32_t kLastLevel = 5;

    int32_t level = 1;
    int32_t currentLevel = 1;

    // After a won run of the reached level, the next level opens.
    void SetMaxLevel(bool isSuccess);
};

}  // namespace game
