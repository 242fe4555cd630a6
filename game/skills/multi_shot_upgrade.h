#pragma once

#include "game/skills/upgrade_base.h"

namespace game {

// One more repeat of the whole volley per firing.
class MultiShotUpgrade : public UpgradeBase {
public:
    void Upgrade(CharBase& character) override;
};

}  // namespace game
