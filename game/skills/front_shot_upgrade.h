#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// One more parallel arrow in the front shot.
class FrontShotUpgrade : public UpgradeBase {
public:
    void Upgrade(CharBase& character) override;
};

}  // namespace game
