#pragma once

#include <cstdint>
#include <memory>

#include "game/services/item_reward_map.h"

namespace game {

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

    // Adds the other's counts. The other's items go into this reward's map (made when this
    // reward has none), which every copy sharing the map then sees; a reward without a map
    // adds no items.
    Reward& operator+=(const Reward& other) {
        gold += other.gold;
        weaponScroll += other.weaponScroll;
        beltScroll += other.beltScroll;
        ringScroll += other.ringScroll;
        helmetScroll += other.helmetScroll;
        exp += other.exp;
        if (other.itemRewards != nullptr) {
            if (itemRewards == nullptr) {
                itemRewards = std::make_shared<ItemRewardMap>();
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
