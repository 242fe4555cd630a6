#pragma once

#include <cstdint>
#include <memory>

#include "game/common/item_reward_map.h"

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
};

}  // namespace game
