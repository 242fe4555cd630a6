#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/run_ui/reward_name_pair.h"
#include "game/services/reward.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// The reward tiles of a result panel: items first, then the material amounts in the
// order the panel lists them, four to a row.
class RewardGrid {
public:
    // Local x of a row's tiles: -325, -110, 105, 320; rows go down by 300.
    static constexpr float kColumnStep = 215.0f;
    static constexpr float kRowStep = 300.0f;
    static constexpr float kLeftOffset = 540.0f;
    static constexpr int kTilesPerRow = 4;

    // Makes the "Parent Item" container under `itemPlace` and fills it. Tiles whose
    // template cannot be cloned are left out without taking a place.
    static engine::GameObject* Build(engine::Engine& engine, engine::GameObject& itemPlace,
                                     std::string_view itemRewardTemplate,
                                     const std::vector<RewardNamePair>& rewardTemplates,
                                     const Reward& reward);

    // The amount of `reward` a tile name stands for; false for names that show nothing.
    static bool AmountFor(std::string_view name, const Reward& reward, int32_t& amount);
};

}  // namespace game
