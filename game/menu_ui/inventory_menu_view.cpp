/*
 * Builds the inventory screen from the inventory manager's data and opens the detail pop-up for a
 * pressed cell. Awake maps material names to templates, which SetItemsandMaterials needs before it
 * can place any material. That method refreshes the slots and totals, then replaces the whole grid
 * under one named holder. Presses on cells go through ShowDetailMenu, whose routine holds a short
 * lock shared by all of them.
 */
#include "game/menu_ui/inventory_menu_view.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/equipment_view.h"
#include "game/menu_ui/level_detail_menu_view.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/menu_manager_provider.h"

namespace game {

namespace {

// A template with fewer children, or with a child that has no image, is accepted and that picture
// is left as it was.
void SetSprite(engine::Transform& cell, int child, const std::string& sprite) {
    if (engine::Transform* part = cell.GetChild(child)) {
        if (auto* image = part->GetGameObject().GetComponent<engine::Image>()) {
            image->sprite = sprite;
        }
    }
}

void MarkItemPressed(engine::Engine& engine) {
    engine::Preferences& prefs = engine.GetSystem<engine::StorageSystem>().Prefs();
    if (!prefs.HasKey("ItemBtn")) {
        prefs.SetString("ItemBtn", "");
    }
}

// Looked up at each use, since the provider may not exist; callers must expect null.
ViewManager* Views(engine::Engine& engine) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    return provider != nullptr ? provider->GetViewManager() : nullptr;
}

InventoryManager* Inventory(engine::Engine& engine) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    return provider != nullptr ? provider->GetInventoryManager() : nullptr;
}

}  // namespace

void InventoryMenuView::Awake() {
    // One prototype per material tells its name; the cells are built from its template.
    engine::Engine& engine = GetEngine();
    for (const std::string& templateName : materialObjects) {
        engine::GameObject* copy = engine.Instantiate(templateName);
        if (copy == nullptr) {
            continue;
        }
        // The key is the name of the built object, not the template's, and it must equal the
        // material's name in the inventory. If two templates build objects of the same name, the
        // later one wins.
        materialTemplates[copy->Name()] = templateName;
        engine.Destroy(copy);
    }
}

void InventoryMenuView::Initialize() {
    if (engine::Button* back = _mainMenuButton.Get()) {
        engine::Ref<InventoryMenuView> self = this;
        back->onClick.Add([self] {
            InventoryMenuView* view = self.Get();
            if (view == nullptr) {
                return;
            }
            if (ViewManager* views = Views(view->GetEngine())) {
                views->Show<MainMenuView>();
            }
            if (engine::FeedbackPlayer* avatar = view->charAvatarDown.Get()) {
                avatar->Initialization();
                avatar->PlayFeedbacks();
            }
        });
    }
}

// Columns run from 1 to 4, and 0 only means that nothing has been placed yet. From (0, 0) the
// steps give (1, 0), (2, 0), (3, 0), (4, 0), then (1, 1). The remainder test also holds for column
// 0, so without the first condition a new run would skip a row.
void InventoryMenuView::GridStep(int& column, int& row) {
    if (column != 0 && (column + 1) % 4 == 1) {
        column = 1;
        ++row;
    } else {
        ++column;
    }
}

// Cells are 250 apart both ways. Column 1 of row 0 lies at (-400, -250), column 4 at (350, -250),
// and row 1 starts at (-400, -500).
engine::Vec3 InventoryMenuView::CellPosition(int column, int row) {
    return engine::Vec3(250.0f * static_cast<float>(column) - 650.0f,
                        -250.0f * static_cast<float>(row) - 250.0f, 0.0f);
}

// The slots and stat labels are refreshed first, so they are up to date even when there is no
// place to build the grid.
void InventoryMenuView::SetItemsandMaterials() {
    SetEquipmentItems();
    SetStatTexts();
    engine::Engine& engine = GetEngine();
    engine::GameObject* place = scrollPlace.Get();
    if (place == nullptr) {
        GetLog().Warning("InventoryMenuView: no scrollPlace to build the grid under");
        return;
    }
    // The old grid is recognised by the holder's name alone, so other children of the scroll place
    // survive a rebuild, and a scene object with this name would be removed.
    for (engine::Transform* child : place->GetTransform().Children()) {
        if (child->GetGameObject().Name() == kParentItemName) {
            engine.Destroy(&child->GetGameObject());
        }
    }
    engine::GameObject* holder = engine.CreateObject(kParentItemName, &place->GetTransform());
    holder->AddComponent<engine::RectTransform>();
    holder->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    holder->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    newParentItems = holder;

    // Without an inventory manager the old grid is already gone and an empty holder is left.
    InventoryManager* inventory = Inventory(engine);
    if (inventory == nullptr) {
        return;
    }
    int column = 0;
    int row = 0;
    for (const auto& [id, item] : inventory->GetInventory()) {
        engine::GameObject* cell = engine.Instantiate(itemTemplate);
        if (cell == nullptr) {
            // Each item uses the same template, so one failure ends the item loop; the materials
            // below are still built.
            break;
        }
        engine::Transform& transform = cell->GetTransform();
        if (item.itemBase != nullptr) {
            SetSprite(transform, 0, item.itemBase->itemImageFrame);
            SetSprite(transform, 1, item.itemBase->itemImage);
        }
        transform.SetParent(&holder->GetTransform(), false);
        // The step comes before the placing because the counters start at column 0, which isn't a
        // cell of the grid.
        GridStep(column, row);
        transform.SetLocalPosition(CellPosition(column, row));
        if (auto* button = cell->GetComponentInChildren<engine::Button>()) {
            engine::Ref<InventoryMenuView> self = this;
            // The callback keeps the id, not a reference to the map's entry, and searches again at
            // the press. An item that has left the inventory by then finds no entry, and the
            // detail keeps its earlier contents.
            const int32_t itemId = id;
            button->onClick.Add([self, itemId] {
                InventoryMenuView* view = self.Get();
                if (view == nullptr) {
                    return;
                }
                engine::Engine& e = view->GetEngine();
                view->ShowDetailMenu();
                InventoryManager* owner = Inventory(e);
                ViewManager* views = Views(e);
                DetailMenuView* detail =
                    views != nullptr ? views->GetView<DetailMenuView>() : nullptr;
                if (owner != nullptr && detail != nullptr) {
                    auto found = owner->GetInventory().find(itemId);
                    if (found != owner->GetInventory().end()) {
                        detail->SetItem(itemId, found->second);
                    }
                }
                MarkItemPressed(e);
            });
        }
        transform.SetLocalScale(engine::Vec3(1.0f));
    }
    // Materials start on a fresh row. Five items end at column 1 of row 1, so the first material
    // goes to column 1 of row 2. With no items at all they start on row 1, leaving row 0 empty.
    ++row;
    column = 0;
    for (const MaterialMap::Entry& entry : inventory->GetMaterials().Entries()) {
        auto found = materialTemplates.find(entry.first);
        // The check comes before GridStep, so a material without a template leaves no gap between
        // the cells.
        if (found == materialTemplates.end()) {
            GetLog().Warning("There is no material in these name in the List");
            continue;
        }
        engine::GameObject* cell = engine.Instantiate(found->second);
        if (cell == nullptr) {
            continue;
        }
        engine::Transform& transform = cell->GetTransform();
        transform.SetParent(&holder->GetTransform(), false);
        GridStep(column, row);
        transform.SetLocalPosition(CellPosition(column, row));
        transform.SetLocalScale(engine::Vec3(1.5f));
        // The amount is written to every direct child that has a label; labels deeper in the cell
        // aren't reached.
        for (engine::Transform* child : transform.Children()) {
            if (auto* label = child->GetGameObject().GetComponent<engine::Label>()) {
                label->text = std::to_string(entry.second);
            }
        }
    }
}

// Only slots with an equipped item are written. A group with nothing equipped keeps whatever its
// slot showed before.
void InventoryMenuView::SetEquipmentItems() {
    InventoryManager* inventory = Inventory(GetEngine());
    EquipmentView* slots = equipmentView.Get();
    if (inventory == nullptr || slots == nullptr) {
        return;
    }
    for (const auto& [id, item] : inventory->GetEquipmentItems()) {
        slots->SetItem(item);
    }
}

void InventoryMenuView::SetStatTexts() {
    InventoryManager* inventory = Inventory(GetEngine());
    if (inventory == nullptr) {
        return;
    }
    // Despite its name, this call is used for the totals it returns, which are formatted the same
    // way as on the level detail.
    const Stats stats = inventory->SetStats();
    if (engine::Label* attack = attackDamageText.Get()) {
        attack->text = LevelDetailMenuView::StatText(stats.attackDamage);
    }
    if (engine::Label* hp = hpText.Get()) {
        hp->text = LevelDetailMenuView::StatText(stats.charachterHP);
    }
    if (engine::Label* armor = armorText.Get()) {
        armor->text = LevelDetailMenuView::StatText(stats.characterDefense);
    }
}

// Wires the button on the first child of the first tutorial slot. Its press opens the pop-up
// without calling SetItem, so the detail shows whatever it already held.
void InventoryMenuView::SetTutorialItems() {
    engine::GameObject* slots = tutorialSlots.Get();
    if (slots == nullptr) {
        return;
    }
    slots->SetActive(true);
    engine::Transform* first = slots->GetTransform().GetChild(0);
    engine::Transform* cell = first != nullptr ? first->GetChild(0) : nullptr;
    auto* button = cell != nullptr ? cell->GetGameObject().GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    engine::Ref<InventoryMenuView> self = this;
    button->onClick.Add([self] {
        if (InventoryMenuView* view = self.Get()) {
            view->ShowDetailMenu();
            MarkItemPressed(view->GetEngine());
        }
    });
}

void InventoryMenuView::DeleteTutorialItems() {
    if (engine::GameObject* slots = tutorialSlots.Get()) {
        slots->SetActive(false);
    }
}

void InventoryMenuView::ShowDetailMenu() {
    StartRoutine(kShowDetailRoutine, ShowDetailMenuRoutine());
}

// The flag is tested and set with no wait in between, so a second request during the 0.3 seconds
// ends without opening another pop-up. The lock is released by time, not by the pop-up closing.
engine::Routine InventoryMenuView::ShowDetailMenuRoutine() {
    if (isDetailButtonClicked) {
        co_return;
    }
    if (ViewManager* views = Views(GetEngine())) {
        views->ShowPopUp<DetailMenuView>(true);
    }
    isDetailButtonClicked = true;
    co_await engine::WaitSeconds(kDetailLockSeconds);
    isDetailButtonClicked = false;
}

void InventoryMenuView::Describe(nlohmann::json& out) const {
    out["isDetailButtonClicked"] = isDetailButtonClicked;
    out["itemTemplate"] = itemTemplate;
    nlohmann::json materials = nlohmann::json::object();
    for (const auto& [name, templateName] : materialTemplates) {
        materials[name] = templateName;
    }
    out["materialTemplates"] = materials;
}

}  // namespace game
