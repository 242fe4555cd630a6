#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class UpgradeBase;

// One skill of the level's list.
struct UpgadeNamePair {
    // Key of the skill everywhere and the text its button shows; unique within the list.
    std::string name;
    std::shared_ptr<UpgradeBase> upgrade;
    // How many times the skill may be taken in one run.
    int32_t count = 0;
    // Sprite name of the skill's picture.
    std::string skillImage;
    // One line under the name on its card saying what the skill does; may be empty.
    std::string description;
};

}  // namespace game
