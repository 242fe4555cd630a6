#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class DetailMenuView;
class InventoryMenuView;
}  // namespace game

namespace content {

// The inventory screen: the equipment slots and totals on top, the bag grid of items and
// materials below, and the item detail laid over it as a pop-up (a child of the inventory, as
// the tutorial's steps expect).
class InventoryBuilder {
public:
    static constexpr const char* kViewName = "InventoryMenuView";
    static constexpr const char* kDetailName = "DetailMenuView";
    static constexpr const char* kItemCell = "InventoryItemCell";
    static constexpr const char* kBackButton = "InventoryBackButton";
    static constexpr const char* kScrollPlace = "ScrollPlace";
    static constexpr const char* kExitButton = "ExitButton";
    static constexpr const char* kEquipButton = "EquipButton";
    static constexpr const char* kUpgradeButton = "UpgradeButton";
    // The materials with a cell of their own: the four runes and the developers' test parts.
    static constexpr const char* kMaterials[] = {"Weapon_Rune_", "Helmet_Rune_", "Ring_Rune_",
                                                 "Belt_Rune_",   "BoltMaterial", "CogMaterial",
                                                 "ScrewMaterial"};

    static void RegisterTemplates(engine::Engine& engine);
    // The detail pop-up is handed back in `detail`.
    static game::InventoryMenuView* Build(engine::Engine& e, engine::GameObject& canvas,
                                          bool tutorial, game::DetailMenuView*& detail);
};

}  // namespace content
