#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/menu_ui/view.h"
#include "game/progress/progress_display.h"

namespace game {

// Owns the menu's views: initialises them once, shows one at a time (or lays a pop-up over
// the current one), remembers the views left behind for going back, and hands a view out by
// its type. It is also where the progress managers show coins and energy: on the map view.
class ViewManager : public engine::Component, public ProgressDisplay {
public:
    ONETHUMB_COMPONENT(ViewManager)

    // The first registered view of type T, else none.
    template <typename T>
    T* GetView() const {
        for (const engine::Ref<View>& ref : _views) {
            if (auto* view = dynamic_cast<T*>(ref.Get())) {
                return view;
            }
        }
        return nullptr;
    }
    // Switches to every registered view of type T (in practice one).
    template <typename T>
    void Show(bool remember = true) {
        for (const engine::Ref<View>& ref : _views) {
            if (auto* view = dynamic_cast<T*>(ref.Get())) {
                Show(view, remember);
            }
        }
    }
    // Lays every registered view of type T over the current view, which stays visible.
    template <typename T>
    void ShowPopUp(bool remember = true) {
        for (const engine::Ref<View>& ref : _views) {
            if (auto* view = dynamic_cast<T*>(ref.Get())) {
                ShowOver(view, remember);
            }
        }
    }
    // Hides the current view (remembering it when asked) and shows `view`.
    void Show(View* view, bool remember = true);
    // Goes back one step; the view left is remembered in turn.
    void ShowLast();
    void SetLevel(const std::string& level);
    // Starts the selected level through the level manager, once one is selected.
    void StartLevel();

    View* CurrentView() const { return _currentView.Get(); }
    size_t HistorySize() const { return _history.size(); }

    // Scene wiring: the view shown first, and every view of the menu in registry order.
    engine::Ref<View> _startingView;
    std::vector<engine::Ref<View>> _views;

    // Shown on the map view.
    void SetGoldText(int32_t gold) override;
    void SetEnergyText(int32_t energy) override;
    void SetCountText(int32_t seconds) override;
    void RefreshInventory() override;
    void ShowItem(const ItemInstance& item) override;

    // Right after the locator: the progress managers show their values from their own
    // creation steps.
    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    void ShowOver(View* view, bool remember);

    std::string _selectedLevel;
    engine::Ref<View> _currentView;
    std::vector<engine::Ref<View>> _history;
};

}  // namespace game
