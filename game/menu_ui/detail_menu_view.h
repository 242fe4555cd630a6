#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class ItemBase;
struct ItemInstance;

// The item detail, laid over the inventory as a pop-up: the item's pictures, name, level and
// the coins its next upgrade costs, with equip, upgrade and exit. In the tutorial menu its
// buttons also move the tutorial's pointers along.
class DetailMenuView : public View {
public:
    ONETHUMB_COMPONENT(DetailMenuView)

    static constexpr const char* kTutorialScene = "MainMenuTutorial";

    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::Button> upgradeButton;
    // Tutorial pointers, optional.
    engine::Ref<engine::GameObject> itemArrow;
    engine::Ref<engine::GameObject> equipArrow;
    engine::Ref<engine::GameObject> upgradeArrow;
    engine::Ref<engine::GameObject> mainMenuArrow;
    engine::Ref<engine::GameObject> inventoryMenuArrow;
    engine::Ref<engine::GameObject> playButtonMenuArrow;
    // Tutorial scenery, optional.
    engine::Ref<engine::GameObject> bottomMenu;
    engine::Ref<engine::GameObject> mainMenuBottomMenu;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> weaponSlot;
    engine::Ref<engine::GameObject> statTextObject;
    engine::Ref<engine::GameObject> upgradeCostObject;
    engine::Ref<engine::GameObject> weaponObject;
    engine::Ref<engine::Image> itemFrame;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Label> itemName;
    engine::Ref<engine::Label> itemUpgradeLevel;
    engine::Ref<engine::Label> upgradeCost;
    engine::Ref<engine::Label> upgradeMaterialCost;
    const ItemBase* currentItem = nullptr;
    int32_t currentItemID = 0;

    void Initialize() override;
    // Shows the item `id` (after a selection or an upgrade).
    void SetItem(int32_t id, const ItemInstance& item);
    // The coins the next upgrade of an item at `upgCount` costs.
    static int64_t UpgradeCost(int32_t upgCount);

    void Describe(nlohmann::json& out) const override;

private:
    void Equip();
    void Upgrade();
    bool TutorialWired() const;
    void TutorialUpgrade();
    void TutorialEquip();
};

}  // namespace game
