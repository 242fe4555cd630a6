#pragma once

#include <cstdint>
#include <vector>

#include "game/services/reward.h"

namespace game {

class ItemBase;

// The random extra of a kill: at most one scroll or, rarely, an item. Each step of the chain
// takes a fresh draw on [0, 1] and the first step that succeeds ends it, which gives about
// 10 % weapon, 9 % helmet, 8.1 % ring, 7.29 % belt scroll and 0.66 % item per kill. The draws
// are passed in so the boundaries can be pinned down exactly.
class KillBonus {
public:
    static constexpr float kScrollChance = 0.1f;
    static constexpr float kItemChance = 0.01f;

    // `draw01()` gives a float on [0, 1]; `drawIndex(n)` an integer on [0, n). The reward must
    // carry an item map when `items` is not empty.
    template <typename Draw01, typename DrawIndex>
    static void Roll(Reward& reward, const std::vector<const ItemBase*>& items, Draw01&& draw01,
                     DrawIndex&& drawIndex) {
        if (draw01() <= kScrollChance) {
            ++reward.weaponScroll;
        } else if (draw01() <= kScrollChance) {
            ++reward.helmetScroll;
        } else if (draw01() <= kScrollChance) {
            ++reward.ringScroll;
        } else if (draw01() <= kScrollChance) {
            ++reward.beltScroll;
        } else if (draw01() <= kItemChance && !items.empty() && reward.itemRewards != nullptr) {
            const int32_t index = drawIndex(static_cast<int32_t>(items.size()));
            reward.itemRewards->Add(items[static_cast<size_t>(index)], 1);
        }
    }
};

}  // namespace game
