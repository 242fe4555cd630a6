#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace game {

struct ItemInstance;

// The menu's screens as the progress managers see them: where coins, energy and the refill
// countdown show, and which screens follow the inventory. The menu's view manager fills the
// slot; without one (a menu scene built for tests) the managers simply show nothing.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    virtual void SetGoldText(int32_t gold) = 0;
    virtual void SetEnergyText(int32_t energy) = 0;
    // `seconds` left in the current energy period.
    virtual void SetCountText(int32_t seconds) = 0;
    // After an equip or an upgrade: the inventory grid is rebuilt from the live maps.
    virtual void RefreshInventory() = 0;
    // After a successful upgrade: the item detail shows the upgraded item.
    virtual void ShowItem(const ItemInstance& item) = 0;

    // The menu scene's display, or none.
    static ProgressDisplay* Of(engine::Engine& engine) {
        return engine.Instances().Get<ProgressDisplay>();
    }
};

}  // namespace game
