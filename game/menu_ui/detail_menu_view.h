#pragma once

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
}

namespace game {

struct ItemInstance;

// The item detail, laid over the inventory as a pop-up. For now a screen with a back button; the
// item's pictures and the equip and upgrade buttons come with the item screens.
class DetailMenuView : public View {
public:
    ONETHUMB_COMPONENT(DetailMenuView)

    engine::Ref<engine::Button> _backButton;

    void Initialize() override;
    // Shows `item` (after a selection or an upgrade).
    void SetItem(const ItemInstance& /*item*/) {}
};

}  // namespace game
