#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
class FeedbackPlayer;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class EquipmentView;
class ItemRepo;

// The inventory: a grid of the unequipped items with the materials on the rows below, the four
// equipment slots and the totals the equipped set gives the hero. Pressing an item opens its
// detail as a pop-up over the grid.
class InventoryMenuView : public View {
public:
    ONETHUMB_COMPONENT(InventoryMenuView)

    static constexpr const char* kParentItemName = "Parent Item";
    static constexpr const char* kShowDetailRoutine = "ShowDetailMenu";
    // How long a press of an item keeps a second pop-up from opening.
    static constexpr float kDetailLockSeconds = 0.3f;

    engine::Ref<engine::Button> _mainMenuButton;
    std::vector<engine::Ref<engine::GameObject>> itemObjects;
    // Cell templates, one per material; the object a template builds is named after the
    // material it shows.
    std::vector<std::string> materialObjects;
    engine::Ref<engine::GameObject> materialTitle;
    // Template of an item cell: child 0 holds the frame image, child 1 the item picture, and
    // it carries a button.
    std::string itemTemplate;
    // Material name -> the template its cells are built from; filled when the view is created.
    std::map<std::string, std::string> materialTemplates;
    engine::Ref<engine::GameObject> scrollPlace;
    engine::Ref<engine::GameObject> tutorialSlots;
    engine::Ref<engine::Label> attackDamageText;
    engine::Ref<engine::Label> hpText;
    engine::Ref<engine::Label> armorText;
    engine::Ref<EquipmentView> equipmentView;
    ItemRepo* itemRepo = nullptr;
    engine::Ref<engine::GameObject> newParentItems;
    bool isDetailButtonClicked = false;
    engine::Ref<engine::FeedbackPlayer> charAvatarDown;

    void Awake() override;
    void Initialize() override;
    // Rebuilds everything: the slots, the stat labels and the grid.
    void SetItemsandMaterials();
    void SetEquipmentItems();
    void SetStatTexts();
    void SetTutorialItems();
    void DeleteTutorialItems();
    // Starts "ShowDetailMenu": opens the detail pop-up unless one opened less than the lock
    // ago.
    void ShowDetailMenu();

    // Where the grid puts its cells: after `column` (0 before the first cell of a run), the
    // next column and row; the cell's local position for them.
    static void GridStep(int& column, int& row);
    static engine::Vec3 CellPosition(int column, int row);

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine ShowDetailMenuRoutine();
};

}  // namespace game
