/*
 * Switches between menu views and passes progress values on to the views that display them. Start
 * prepares and hides the registered views, then opens the starting one; from there on Show,
 * ShowOver and ShowLast keep the current view and the history in step. Progress values arrive
 * through the ProgressDisplay slot, which this object fills in Awake and empties in OnDestroy, and
 * a value is dropped when no matching view is registered.
 */
#include "game/menu_ui/view_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/progress/item_instance.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/services/execution_order.h"

namespace game {

int ViewManager::ExecutionOrder() const {
    return execution_order::kViewManager;
}

void ViewManager::Awake() {
    GetEngine().Instances().Set<ProgressDisplay>(this);
}

void ViewManager::OnDestroy() {
    GetEngine().Instances().Clear<ProgressDisplay>(this);
}

void ViewManager::Start() {
    for (const engine::Ref<View>& ref : _views) {
        if (View* view = ref.Get()) {
            view->Initialize();
            view->Hide();
        }
    }
    // The first view is shown after the loop; any earlier, the loop would hide it again.
    if (View* first = _startingView.Get()) {
        Show(first, true);
    }
}

void ViewManager::Show(View* view, bool remember) {
    if (view == nullptr) {
        return;
    }
    // With no current view, as at the start, nothing is remembered or hidden. Hiding comes before
    // showing, so asking for the view that is already current leaves it visible.
    if (View* current = _currentView.Get()) {
        if (remember) {
            _history.emplace_back(current);
        }
        current->Hide();
    }
    view->Show();
    _currentView = view;
}

// Unlike Show, this leaves the current view's object active. `view` must not be null, which the
// cast check in ShowPopUp ensures.
void ViewManager::ShowOver(View* view, bool remember) {
    if (View* current = _currentView.Get(); current != nullptr && remember) {
        _history.emplace_back(current);
    }
    view->Show();
    _currentView = view;
}

void ViewManager::ShowLast() {
    // A remembered view that has gone since is passed over.
    while (!_history.empty()) {
        View* last = _history.back().Get();
        _history.pop_back();
        if (last != nullptr) {
            // With A remembered and B current, A is popped, B is pushed and A is shown, so a
            // second call returns to B.
            Show(last, true);
            return;
        }
    }
}

void ViewManager::SetLevel(const std::string& level) {
    _selectedLevel = level;
}

void ViewManager::StartLevel() {
    if (_selectedLevel.empty()) {
        return;
    }
    // The selected name acts as a gate here and is not handed to the level manager.
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    if (LevelManager* level = provider != nullptr ? provider->GetLevelManager() : nullptr) {
        level->StartLevel();
    }
}

void ViewManager::SetGoldText(int32_t gold) {
    if (MainMenuView* map = GetView<MainMenuView>()) {
        map->SetGoldText(gold);
    }
}

void ViewManager::SetEnergyText(int32_t energy) {
    if (MainMenuView* map = GetView<MainMenuView>()) {
        map->SetEnergyText(energy);
    }
}

void ViewManager::SetCountText(int32_t seconds) {
    if (MainMenuView* map = GetView<MainMenuView>()) {
        map->SetCountText(seconds);
    }
}

void ViewManager::RefreshInventory() {
    if (InventoryMenuView* inventory = GetView<InventoryMenuView>()) {
        inventory->SetItemsandMaterials();
    }
}

void ViewManager::ShowItem(const ItemInstance& item) {
    if (DetailMenuView* detail = GetView<DetailMenuView>()) {
        detail->SetItem(item.id, item);
    }
}

void ViewManager::Describe(nlohmann::json& out) const {
    out["_selectedLevel"] = _selectedLevel;
    const View* current = _currentView.Get();
    out["_currentView"] = current != nullptr ? std::string(current->TypeName()) : "";
    nlohmann::json history = nlohmann::json::array();
    for (const engine::Ref<View>& ref : _history) {
        const View* view = ref.Get();
        // A view that is gone is listed as an empty name, so the other entries keep their
        // positions.
        history.push_back(view != nullptr ? std::string(view->TypeName()) : "");
    }
    out["_history"] = history;
    out["_views"] = _views.size();
}

}  // namespace game
