/*
 * Keeps a picture and an item id for each of four equipment slots and opens the item's detail when
 * a slot is pressed. SetItem picks the slot by the item's group and updates both values together.
 * A press reads the id as it is at that moment and looks the item up in the inventory manager, so
 * the slots hold no copy of the item.
 */
#include "game/menu_ui/equipment_view.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/menu_manager_provider.h"

namespace game {

void EquipmentView::Start() {
    // Each slot asks at the press which item it shows, so the wiring is made once.
    engine::Ref<EquipmentView> self = this;
    // Each entry pairs a slot's image with a pointer to the id member, not with the id's value.
    // Capturing the value would fix every button to the id held when Start ran.
    const std::pair<engine::Ref<engine::Image>*, int32_t EquipmentView::*> slots[] = {
        {&weapon, &EquipmentView::weaponId},
        {&ring, &EquipmentView::ringId},
        {&helmet, &EquipmentView::helmetId},
        {&belt, &EquipmentView::beltId},
    };
    for (const auto& [image, id] : slots) {
        engine::Image* slot = image->Get();
        auto* button =
            slot != nullptr ? slot->GetGameObject().GetComponent<engine::Button>() : nullptr;
        // A slot with no image or no button is passed over, and the others are still wired.
        if (button == nullptr) {
            continue;
        }
        button->onClick.Add([self, member = id] {
            if (EquipmentView* view = self.Get()) {
                view->OpenSlot(view->*member);
            }
        });
    }
}

// The id is searched among the equipped items, not among those in the grid. An empty slot's -1
// stops at the first check, and an id that is no longer equipped opens nothing.
void EquipmentView::OpenSlot(int32_t id) {
    if (id < 0) {
        return;
    }
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    ViewManager* views = provider != nullptr ? provider->GetViewManager() : nullptr;
    InventoryManager* inventory = provider != nullptr ? provider->GetInventoryManager() : nullptr;
    if (views == nullptr || inventory == nullptr) {
        return;
    }
    auto found = inventory->GetEquipmentItems().find(id);
    if (found == inventory->GetEquipmentItems().end()) {
        return;
    }
    // The pop-up request goes through the inventory view so that slots and grid cells share one
    // lock against double presses. The detail is filled even when that lock turns the request
    // down.
    if (InventoryMenuView* inventoryView = views->GetView<InventoryMenuView>()) {
        inventoryView->ShowDetailMenu();
    }
    if (DetailMenuView* detail = views->GetView<DetailMenuView>()) {
        detail->SetItem(id, found->second);
    }
}

// The group names must match exactly, including case; an item of another group changes no slot. A
// second item of the same group replaces the first one's picture and id.
void EquipmentView::SetItem(const ItemInstance& item) {
    if (item.itemBase == nullptr) {
        return;
    }
    const std::string& group = item.itemBase->itemGroup;
    if (group == "Weapon") {
        SetWeaponImage(item.itemBase->itemImage);
        weaponId = item.id;
    } else if (group == "Belt") {
        SetBeltImage(item.itemBase->itemImage);
        beltId = item.id;
    } else if (group == "Ring") {
        SetRingImage(item.itemBase->itemImage);
        ringId = item.id;
    } else if (group == "Helmet") {
        SetHelmetImage(item.itemBase->itemImage);
        helmetId = item.id;
    }
}

// This and the three setters below change only the picture. A caller that uses them directly must
// also set the matching id, or a press will open the detail of the item set before.
void EquipmentView::SetWeaponImage(const std::string& sprite) {
    if (engine::Image* image = weapon.Get()) {
        image->sprite = sprite;
    }
}

void EquipmentView::SetRingImage(const std::string& sprite) {
    if (engine::Image* image = ring.Get()) {
        image->sprite = sprite;
    }
}

void EquipmentView::SetHelmetImage(const std::string& sprite) {
    if (engine::Image* image = helmet.Get()) {
        image->sprite = sprite;
    }
}

void EquipmentView::SetBeltImage(const std::string& sprite) {
    if (engine::Image* image = belt.Get()) {
        image->sprite = sprite;
    }
}

void EquipmentView::Describe(nlohmann::json& out) const {
    out["weaponId"] = weaponId;
    out["ringId"] = ringId;
    out["helmetId"] = helmetId;
    out["beltId"] = beltId;
}

}  // namespace game
