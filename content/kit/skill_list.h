#pragma once

#include <cstdint>
#include <vector>

#include "game/skills/upgade_name_pair.h"

namespace game {
class SkillManager;
}

namespace content {

// The skills a level offers, as read from "skills.json".
struct SkillList {
    // How many skills one draw offers.
    int32_t sceneSkillNumber = 3;
    std::vector<game::UpgadeNamePair> skills;

    // The manager's list and draw size; its start step builds its maps from them. The upgrade
    // assets are shared, as the level scenes share one skill list.
    void ApplyTo(game::SkillManager& manager) const;
};

}  // namespace content
