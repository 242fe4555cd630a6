#pragma once

#include "engine/core/component.h"

namespace game {

// A trigger volume projectiles fly through: it marks ground, it is not a body (the mage's
// marked area is one).
class PassThroughVolume : public engine::Component {};

}  // namespace game
