#pragma once

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
}

namespace game {

// The inventory: the player's items, materials and equipment. For now a screen with a back button;
// the grid and the equipment slots come with the item screens.
class InventoryMenuView : public View {
public:
    ONETHUMB_COMPONENT(InventoryMenuView)

    engine::Ref<engine::Button> _backButton;

    void Initialize() override;
    // Rebuilds the grid of unequipped items and materials from the inventory manager.
    void SetItemsandMaterials() {}
    // Fills the equipment slots from the equipped items.
    void SetEquipmentItems() {}
};

}  // namespace game
