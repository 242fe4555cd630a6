/*
 * Wires the map's buttons to the other views and managers, and writes level, coins, energy and
 * countdown into its labels. The handlers look up views and managers anew at each press, so a
 * missing one makes the press do less or nothing. Initialize attaches the handlers, and
 * WireLevelButtons then passes the reached level to ApplyLevelMarkers, which paints the markers
 * and selects that level. The setters only show what they are given, except that SetCountText also
 * rewrites the energy warning while it is up.
 */
#include "game/menu_ui/main_menu_view.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/level_detail_menu_view.h"
#include "game/menu_ui/settings_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_repo.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/run_ui/button_base.h"

namespace game {

namespace {

// Null both for an empty reference and for an object without a label, so callers need a single
// check.
engine::Label* LabelOn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.Get();
    return go != nullptr ? go->GetComponent<engine::Label>() : nullptr;
}

MenuManagerProvider* Menu(engine::Engine& engine) {
    return MenuManagerProvider::Instance(engine);
}

ViewManager* Views(engine::Engine& engine) {
    MenuManagerProvider* provider = Menu(engine);
    return provider != nullptr ? provider->GetViewManager() : nullptr;
}

}  // namespace

// Meant to run once per view: handlers are added to the buttons, not replaced, so a second call
// would double the work of each press.
void MainMenuView::Initialize() {
    engine::Engine& engine = GetEngine();
    if (engine::GameObject* settings = _settingsButton.Get()) {
        if (auto* button = settings->GetComponent<ButtonBase>()) {
            button->onClickEvent.Add([&engine] {
                if (ViewManager* views = Views(engine)) {
                    views->Show<SettingsMenuView>();
                }
            });
        }
    }
    engine::Button* inventoryButton = _inventoryButton.Get();
    if (inventoryButton != nullptr) {
        // Copied so that the handler needs no pointer to this view. The reference is resolved at
        // each press, but a charAvatarUp assigned after this point is not seen.
        engine::Ref<engine::FeedbackPlayer> avatar = charAvatarUp;
        inventoryButton->onClick.Add([&engine, avatar] {
            if (ViewManager* views = Views(engine)) {
                views->Show<InventoryMenuView>();
            }
            if (engine::FeedbackPlayer* feedback = avatar.Get()) {
                feedback->Initialization();
                feedback->PlayFeedbacks();
            }
            engine::Preferences& prefs = engine.GetSystem<engine::StorageSystem>().Prefs();
            // Only the presence of the key is tested, so the first press writes the entry and
            // later presses leave it alone.
            if (!prefs.HasKey("InventoryBtn")) {
                prefs.SetString("InventoryBtn", "");
            }
        });
    }
    if (ButtonBase* dummy = _dummyButton.Get()) {
        // The pointer is copied now, so itemRepo must be set before Initialize. While it is null a
        // press grants no items but still adds the coins.
        ItemRepo* repo = itemRepo;
        dummy->onClickEvent.Add([&engine, repo] {
            MenuManagerProvider* provider = Menu(engine);
            if (provider == nullptr) {
                return;
            }
            if (InventoryManager* inventory = provider->GetInventoryManager();
                inventory != nullptr && repo != nullptr) {
                for (const char* name : {"Ring", "Belt", "Torch", "Helmet"}) {
                    inventory->AddItem(repo->GetItem(name, engine.GetLog()));
                }
            }
            if (EconomyManager* economy = provider->GetEconomyManager()) {
                economy->AddCoins(300);
            }
        });
    }
    // Separate from the handler above that shows the view: this one refills its lists, so changes
    // made since the last visit appear.
    if (inventoryButton != nullptr) {
        inventoryButton->onClick.Add([&engine] {
            ViewManager* views = Views(engine);
            if (InventoryMenuView* inventory =
                    views != nullptr ? views->GetView<InventoryMenuView>() : nullptr) {
                inventory->SetItemsandMaterials();
                inventory->SetEquipmentItems();
            }
        });
    }
    WireLevelButtons();
    // Comes after WireLevelButtons, which may have just selected the reached level; the label
    // shows the current level.
    if (_maxLevelText) {
        SetMaxLevelText();
    }
}

void MainMenuView::WireLevelButtons() {
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* provider = Menu(engine);
    LevelManager* levels = provider != nullptr ? provider->GetLevelManager() : nullptr;
    engine::GameObject* holder = _levelObjects.Get();
    if (levels == nullptr || holder == nullptr) {
        return;
    }
    // Read once, at wiring: a level reached later gets no handler from this call.
    const int32_t reached = levels->GetMaxLevel();
    // Bounded by both numbers: reached 3 with 10 children wires children 0 to 2, and reached 12
    // with 10 children wires all ten.
    const int32_t n = std::min(reached, holder->GetTransform().ChildCount());
    for (int32_t i = 0; i < n; ++i) {
        engine::Transform* child = holder->GetTransform().GetChild(i);
        auto* button =
            child != nullptr ? child->GetGameObject().GetComponent<ButtonBase>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // A fresh constant per pass, captured by value, so each button keeps its own level: child
        // 0 opens level 1.
        const int32_t levelNo = i + 1;
        button->onClickEvent.Add([&engine, levelNo] {
            MenuManagerProvider* menu = Menu(engine);
            ViewManager* views = menu != nullptr ? menu->GetViewManager() : nullptr;
            if (views == nullptr) {
                return;
            }
            // The detail is filled before it is shown, so it opens with the hero's present items
            // and stats.
            if (LevelDetailMenuView* detail = views->GetView<LevelDetailMenuView>()) {
                detail->SetItems();
                detail->SetStats();
            }
            views->Show<LevelDetailMenuView>();
            // Play starts the selected level, so the choice has to be stored on this press.
            // Otherwise the earlier selection would stand, such as the reached level picked by
            // ApplyLevelMarkers.
            if (LevelManager* level = menu->GetLevelManager()) {
                level->SetLevelNo(levelNo);
            }
            if (LevelDetailMenuView* detail = views->GetView<LevelDetailMenuView>()) {
                detail->SetLevelTitle(levelNo);
            }
        });
    }
    // The map opens on the furthest level reached.
    ApplyLevelMarkers(reached);
}

// With reached 3 and five markers, levels 1 and 2 get the normal picture, 3 the activated one, 4
// and 5 the locked one. If no marker matches, as with reached 0 or a number above the child count,
// the highlight stays as it was and no level is selected.
void MainMenuView::ApplyLevelMarkers(int32_t reached) {
    engine::GameObject* holder = _levelObjects.Get();
    if (holder == nullptr) {
        return;
    }
    engine::Transform& markers = holder->GetTransform();
    const int count = markers.ChildCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform* marker = markers.GetChild(i);
        const int32_t levelNo = i + 1;
        if (auto* image = marker->GetGameObject().GetComponent<engine::Image>()) {
            image->sprite = levelNo < reached    ? _normalImage
                            : levelNo == reached ? _activatedImage
                                                 : _lockedImage;
        }
        if (levelNo != reached) {
            continue;
        }
        if (engine::GameObject* highlight = _particleObject.Get()) {
            // The marker's position is relative to the holder, so the holder's own local height is
            // added: a marker at y 120 in a holder at y -40 puts the highlight at y 80. The
            // holder's x and z are not added.
            const engine::Vec3 at = marker->LocalPosition();
            highlight->GetTransform().SetLocalPosition(
                engine::Vec3(at.x, at.y + markers.LocalPosition().y, at.z));
            highlight->SetActive(true);
        }
        MenuManagerProvider* provider = Menu(GetEngine());
        if (LevelManager* level = provider != nullptr ? provider->GetLevelManager() : nullptr) {
            level->SetLevelNo(reached);
        }
    }
}

void MainMenuView::SetMaxLevelText() {
    MenuManagerProvider* provider = Menu(GetEngine());
    LevelManager* level = provider != nullptr ? provider->GetLevelManager() : nullptr;
    if (level == nullptr) {
        return;
    }
    // Reads 0 as the reached level and stores the selection.
    const int32_t current = level->GetCurrentLevel();
    // The level is read before the label is looked up, so the selection is stored even when there
    // is no label to write.
    if (engine::Label* label = LabelOn(_maxLevelText)) {
        label->text = std::to_string(current);
    }
}

void MainMenuView::SetGoldText(int32_t gold) {
    if (engine::Label* label = LabelOn(_gold)) {
        label->text = std::to_string(gold);
    }
}

void MainMenuView::SetEnergyText(int32_t energy) {
    if (engine::Label* label = LabelOn(_energyText)) {
        // The part after the slash is fixed text, not read from EnergyManager: 7 shows as "7/20".
        label->text = std::to_string(energy) + "/20";
    }
}

// For whole seconds this amounts to seconds > 0. The second test catches full minutes: 60 leaves
// remainder 0 but is above 59. Zero and negative values fail both.
bool MainMenuView::CountdownVisible(int32_t seconds) {
    return seconds % 60 > 0 || seconds > 59;
}

// 125 gives "02:05". Minutes are not wrapped into hours, so 6000 gives "100:00".
std::string MainMenuView::CountdownText(int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void MainMenuView::SetCountText(int32_t seconds) {
    if (engine::GameObject* count = _countText.Get()) {
        // The text below is written even when the object is hidden, so no old time is left in the
        // label.
        count->SetActive(CountdownVisible(seconds));
        if (auto* label = count->GetComponent<engine::Label>()) {
            label->text = CountdownText(seconds);
        }
    }
    // The warning carries its own copy of the countdown, so it is rewritten on each update, but
    // only while visible.
    if (EnergyWarningShown()) {
        RefreshEnergyWarning();
    }
}

void MainMenuView::ShowEnergyWarning(int32_t cost) {
    // Stored before the refresh, which prints it. Later refreshes come from SetCountText, which
    // knows no cost and relies on this value.
    warningCost_ = cost;
    if (engine::GameObject* box = _energyBox.Get()) {
        box->SetActive(true);
    }
    if (engine::GameObject* text = _energyWarningText.Get()) {
        text->SetActive(true);
    }
    RefreshEnergyWarning();
}

void MainMenuView::HideEnergyWarning() {
    if (engine::GameObject* box = _energyBox.Get()) {
        box->SetActive(false);
    }
    if (engine::GameObject* text = _energyWarningText.Get()) {
        text->SetActive(false);
    }
}

// Goes by the text object, not the box, and by the whole hierarchy: under an inactive parent the
// text counts as not shown, and SetCountText skips the refresh.
bool MainMenuView::EnergyWarningShown() const {
    const engine::GameObject* text = _energyWarningText.Get();
    return text != nullptr && text->ActiveInHierarchy();
}

void MainMenuView::RefreshEnergyWarning() {
    engine::Label* label = LabelOn(_energyWarningText);
    MenuManagerProvider* provider = Menu(GetEngine());
    EnergyManager* energy = provider != nullptr ? provider->GetEnergyManager() : nullptr;
    if (label == nullptr || energy == nullptr) {
        return;
    }
    // Holding 3 with a cost of 5 reads "Not enough energy: 3 of 5".
    std::string text = "Not enough energy: " + std::to_string(energy->currEnergy) + " of " +
                       std::to_string(warningCost_);
    if (!energy->isEnergyFilled) {
        // The count runs up towards the period, so the difference is the time left: 300 less 120
        // gives 180, shown as "03:00". The floor of 0 keeps a count past the period from printing
        // a negative time. With energy full, this line is left out.
        const int32_t left = std::max(energy->periodTimeSeconds - energy->count, 0);
        text += "\nNext energy in " + CountdownText(left);
    }
    label->text = text;
}

void MainMenuView::Describe(nlohmann::json& out) const {
    out["_normalImage"] = _normalImage;
    out["_activatedImage"] = _activatedImage;
    out["_lockedImage"] = _lockedImage;
    out["_selectedLevel"] = _selectedLevel;
    out["hasDummyButton"] = static_cast<bool>(_dummyButton);
    out["energyWarningShown"] = EnergyWarningShown();
}

}  // namespace game
