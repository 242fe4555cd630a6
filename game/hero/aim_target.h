#pragma once

#include "engine/core/component.h"

namespace game {

// What the hero aims at: a body with a marker shown while it is the hero's target. EnemyBase
// is one; the hero's targeting reads no enemy code beyond this.
class AimTarget : public engine::Component {
public:
    virtual void EnableAimedIndicator() = 0;
    virtual void DisableAimedIndicator() = 0;
};

}  // namespace game
