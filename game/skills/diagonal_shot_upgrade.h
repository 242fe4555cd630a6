#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// One more pair of diagonal shots in every volley.
class DiagonalShotUpgrade : public UpgradeBase {
public:
    void Upgrade(CharBase& character) override;
};

}  // namespace game
