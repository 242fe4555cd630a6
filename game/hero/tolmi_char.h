#pragma once

#include "game/hero/char_base.h"

namespace game {

// The body component placed on the hero; everything lives in CharBase.
class TolmiChar : public CharBase {
public:
    ONETHUMB_COMPONENT(TolmiChar)
};

}  // namespace game
