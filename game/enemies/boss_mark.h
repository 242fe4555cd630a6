#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Marks an enemy as its room's boss: the screen shows its health across the top while it is
// awake, and its title in a banner when it wakes.
class BossMark : public engine::Component {
public:
    ONETHUMB_COMPONENT(BossMark)

    // Tuning data: what the banner and the bar call it.
    std::string title;
};

}  // namespace game
