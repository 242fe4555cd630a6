#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "game/services/item_reward_map.h"

namespace game {

// `a + b` held at the 32-bit limits instead of wrapping: a sum of rewards never turns a huge
// haul into a debt.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// What a kill or a run yields. Copies share the item map: a copy handed on keeps seeing
// items added to the original's map, and the empty reward has no map at all.
struct Reward {
    int32_t gold = 0;
    int32_t weaponScroll = 0;
    int32_t beltScroll = 0;
    int32_t ringScroll = 0;
    int32_t helmetScroll = 0;
    std::shared_ptr<ItemRewardMap> itemRewards;  // may be absent
    int32_t exp = 0;

    // Adds the other's counts, each held at the 32-bit limits. The other's items go into this
    // reward's map (made when this reward has none), which every copy sharing the map then sees; a
    // reward without a map adds no items.
    Reward& operator+=(const Reward& other) {
        gold = SaturatingAdd(gold, other.gold);
        weaponScroll = SaturatingAdd(weaponScroll, other.weaponScroll);
        beltScroll = SaturatingAdd(beltScroll, other.beltScroll);
        ringScroll = SaturatingAdd(ringScroll, other.ringScroll);
        helmetScroll = SaturatingAdd(helmetScroll, other.helmetScroll);
        exp = SaturatingAdd(exp, other.exp);
        if (other.itemRewards != nullptr) {
            if (itemRewards == nullptr) {
                itemRewards = std::make_shared<ItemRewardMap>();
                itemRewards->Reserve(static_cast<size_t>(other.itemRewards->Size()));
            }
            for (const auto& [item, count] : *other.itemRewards) {
                itemRewards->Add(item, count);
            }
        }
        return *this;
    }
};

// A copy of `sum` with `other` added. Like any copy, it shares the left side's item map, so the
// left side's map takes the right side's items too.
inline Reward operator+(Reward sum, const Reward& other) {
    sum += other;
    return sum;
}

}  // namespace game
