#pragma once

#include <string>

namespace game {

// One material tile of a result panel: which amount of the reward it shows and the
// template it is cloned from.
struct RewardNamePair {
    // "Gold", "WeaponScroll", "BeltScroll", "HelmetScroll" or "RingScroll"; any other name
    // adds no tile.
    std::string name;
    // A picture with a text label somewhere beneath it.
    std::string rewardTemplate;
};

}  // namespace game
