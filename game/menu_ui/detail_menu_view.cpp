/*
 * Fills the item pop-up and passes its button presses on to the inventory and the view manager.
 * SetItem stores the item's id, and Equip and Upgrade later act on that stored id, so an item has
 * to be set before the buttons mean anything. In the tutorial scene both actions go on to
 * rearrange arrows and scenery, and they leave a preference key behind as a mark that the step was
 * taken.
 */
#include "game/menu_ui/detail_menu_view.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/item_instance.h"
#include "game/progress/menu_manager_provider.h"

namespace game {

namespace {

// Only the presence of the key matters here: a key that already exists keeps its value, so
// repeating a tutorial step changes nothing in the preferences.
void SetOnce(engine::Engine& engine, const char* key) {
    engine::Preferences& prefs = engine.GetSystem<engine::StorageSystem>().Prefs();
    if (!prefs.HasKey(key)) {
        prefs.SetString(key, "");
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) {
        go->SetActive(active);
    }
}

// Reorders the object's parent among the parent's own siblings, not the object itself; MoveTo is
// the one that moves the object. A missing object or a root object is left alone.
void MoveParentTo(const engine::Ref<engine::GameObject>& object, int index) {
    engine::GameObject* go = object.Get();
    engine::Transform* parent = go != nullptr ? go->GetTransform().Parent() : nullptr;
    if (parent != nullptr) {
        parent->SetSiblingIndex(index);
    }
}

void MoveTo(const engine::Ref<engine::GameObject>& object, int index) {
    if (engine::GameObject* go = object.Get()) {
        go->GetTransform().SetSiblingIndex(index);
    }
}

}  // namespace

// The first factor is widened before the multiplication, so the whole product is worked out in 64
// bits. An item upgraded 3 times gives 3 * 3 * 100 = 900, and one at 0 gives 0.
int64_t DetailMenuView::UpgradeCost(int32_t upgCount) {
    return int64_t{upgCount} * upgCount * 100;
}

void DetailMenuView::Initialize() {
    // The callbacks hold a Ref instead of a plain pointer and ask it again at each press, so a
    // press does nothing once the view can no longer be reached.
    engine::Ref<DetailMenuView> self = this;
    if (engine::Button* exit = exitButton.Get()) {
        exit->onClick.Add([self] {
            if (DetailMenuView* view = self.Get()) {
                MenuManagerProvider* provider = MenuManagerProvider::Instance(view->GetEngine());
                if (ViewManager* views =
                        provider != nullptr ? provider->GetViewManager() : nullptr) {
                    views->ShowLast();
                }
            }
        });
    }
    if (engine::Button* equip = equipButton.Get()) {
        equip->onClick.Add([self] {
            if (DetailMenuView* view = self.Get()) {
                view->Equip();
            }
        });
    }
    if (engine::Button* upgrade = upgradeButton.Get()) {
        upgrade->onClick.Add([self] {
            if (DetailMenuView* view = self.Get()) {
                view->Upgrade();
            }
        });
    }
}

// The item is equipped before the pop-up is left and before the tutorial step runs, because
// TutorialEquip rebuilds the inventory view and has to read the new equipment. Without a provider
// nothing happens at all, not even the tutorial step.
void DetailMenuView::Equip() {
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    if (provider == nullptr) {
        return;
    }
    if (InventoryManager* inventory = provider->GetInventoryManager()) {
        inventory->EquipItem(currentItemID);
    }
    if (ViewManager* views = provider->GetViewManager()) {
        views->ShowLast();
    }
    if (TutorialWired()) {
        TutorialEquip();
    }
}

// Unlike Equip, this leaves the pop-up open. It doesn't refresh the item's level or cost itself;
// those labels are written by SetItem.
void DetailMenuView::Upgrade() {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    if (InventoryManager* inventory =
            provider != nullptr ? provider->GetInventoryManager() : nullptr) {
        inventory->UpgradeWeapon(currentItemID);
    }
    if (TutorialWired()) {
        TutorialUpgrade();
    }
}

// All four arrows must be set as well as the scene being right, so the same view works in the
// ordinary menu without them. The remaining tutorial references aren't tested here, which is why
// each is checked where it is used.
bool DetailMenuView::TutorialWired() const {
    return GetEngine().Scenes().ActiveSceneName() == kTutorialScene && itemArrow.Get() != nullptr &&
           mainMenuArrow.Get() != nullptr && upgradeArrow.Get() != nullptr &&
           equipArrow.Get() != nullptr;
}

// Points the player from the upgrade button to the equip button. The arrows' parents are reordered
// by fixed sibling indices, so these numbers depend on how the scene's hierarchy is laid out.
void DetailMenuView::TutorialUpgrade() {
    SetActive(upgradeArrow, false);
    MoveParentTo(upgradeArrow, 8);
    MoveParentTo(equipArrow, 10);
    SetActive(equipArrow, true);
    if (engine::GameObject* stat = statTextObject.Get()) {
        if (auto* animator = stat->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
        }
    }
    if (engine::GameObject* cost = upgradeCostObject.Get()) {
        if (auto* label = cost->GetComponent<engine::Label>()) {
            label->text = "X1000";
        }
    }
    SetOnce(GetEngine(), "UpgradeBtn");
}

void DetailMenuView::TutorialEquip() {
    SetActive(itemArrow, false);
    SetActive(mainMenuArrow, false);
    if (engine::GameObject* bar = bottomMenu.Get()) {
        if (auto* image = bar->GetComponent<engine::Image>()) {
            image->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
        // Index 1 is the bar's second child; adding or reordering children in the scene changes
        // which image is set to opaque white along with the bar.
        if (engine::Transform* child = bar->GetTransform().GetChild(1)) {
            if (auto* image = child->GetGameObject().GetComponent<engine::Image>()) {
                image->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
            }
        }
    }
    // Hides the object two levels above the arrow, and everything under it, so the arrow's depth
    // in the scene matters.
    if (engine::GameObject* arrow = itemArrow.Get()) {
        engine::Transform* parent = arrow->GetTransform().Parent();
        engine::Transform* above = parent != nullptr ? parent->Parent() : nullptr;
        if (above != nullptr) {
            above->GetGameObject().SetActive(false);
        }
    }
    // The inventory view is looked for on this view's direct parent. If the pop-up is placed
    // elsewhere in the hierarchy, the rebuild is skipped without a message.
    engine::Transform* parent = GetTransform().Parent();
    auto* inventory =
        parent != nullptr ? parent->GetGameObject().GetComponent<InventoryMenuView>() : nullptr;
    if (inventory != nullptr) {
        inventory->SetItemsandMaterials();
    }
    SetActive(mainMenuArrow, true);
    SetOnce(GetEngine(), "EquipBtn");
    // The inventory arrow is swapped for the play button's only when both exist, so the player
    // isn't left with the first one hidden and nothing in its place.
    if (playButtonMenuArrow.Get() != nullptr && inventoryMenuArrow.Get() != nullptr) {
        SetActive(inventoryMenuArrow, false);
        SetActive(playButtonMenuArrow, true);
        MoveTo(playButton, 8);
        MoveTo(mainMenuBottomMenu, 6);
    }
    if (engine::GameObject* moved = weaponObject.Get()) {
        if (engine::GameObject* slot = weaponSlot.Get()) {
            moved->GetTransform().SetPosition(slot->GetTransform().Position());
            moved->GetTransform().SetParent(&slot->GetTransform(), true);
        }
    }
}

// The id and the base are stored before the null check, so an item without a base still becomes
// the one Equip and Upgrade act on, while the pictures and texts keep showing the previous item.
// currentItem is a borrowed pointer, so the item base must outlive its use here.
void DetailMenuView::SetItem(int32_t id, const ItemInstance& item) {
    currentItem = item.itemBase;
    currentItemID = id;
    if (currentItem == nullptr) {
        return;
    }
    if (engine::Image* frame = itemFrame.Get()) {
        frame->sprite = currentItem->itemImageFrame;
    }
    if (engine::Image* picture = itemImage.Get()) {
        picture->sprite = currentItem->itemImage;
    }
    if (engine::Label* name = itemName.Get()) {
        name->text = currentItem->itemName;
    }
    if (engine::Label* level = itemUpgradeLevel.Get()) {
        // An item upgraded 2 times out of 10 reads "Lv.2/10".
        level->text = "Lv." + std::to_string(item.upgCount) + "/" +
                      std::to_string(currentItem->maxUpgradeCount);
    }
    if (engine::Label* cost = upgradeCost.Get()) {
        cost->text = std::to_string(UpgradeCost(item.upgCount));
    }
}

void DetailMenuView::Describe(nlohmann::json& out) const {
    out["currentItemID"] = currentItemID;
    out["currentItem"] = currentItem != nullptr ? currentItem->name : std::string();
}

}  // namespace game
