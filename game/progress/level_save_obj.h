#pragma once

#include <cstdint>

#include "game/progress/save_obj.h"

namespace game {

// "/LevelManager": the highest level reached and the level selected for the next run.
class LevelSaveObj : public SaveObj {
public:
    static constexpr int32_t kLastLevel = 5;

    LevelSaveObj() = default;
    LevelSaveObj(int32_t reached, int32_t selected) : level(reached), currentLevel(selected) {}

    int32_t level = 1;
    int32_t currentLevel = 1;

    void WriteFields(SaveJson& out) const override;
    // The reached level lies in 1..5; the selection in 0..5 (0: none yet).
    bool ReadFields(const engine::JsonReader& in, std::string& reason) override;
};

}  // namespace game
