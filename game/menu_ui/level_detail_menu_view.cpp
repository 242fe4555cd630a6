/*
 * Shows the hero's stats and equipped items before a level and starts the level when the player
 * has enough energy. Initialize wires the buttons, then fills the labels and the item grid. Play
 * does the checks and starts the level, while the SpendEnergy routine takes the cost and holds the
 * lock that turns away further presses. Stats come from the scene loader's transfer data, but the
 * items come from the inventory manager.
 */
#include "game/menu_ui/level_detail_menu_view.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/run_ui/button_base.h"
#include "game/services/data_transfer.h"
#include "game/services/scene_loader.h"

namespace game {

namespace {

// Null covers both an unset object and one without a ButtonBase, so callers need a single check.
ButtonBase* ButtonOn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.Get();
    return go != nullptr ? go->GetComponent<ButtonBase>() : nullptr;
}

void SetSprite(engine::Transform& cell, int child, const std::string& sprite) {
    if (engine::Transform* part = cell.GetChild(child)) {
        if (auto* image = part->GetGameObject().GetComponent<engine::Image>()) {
            image->sprite = sprite;
        }
    }
}

}  // namespace

void LevelDetailMenuView::Initialize() {
    if (ButtonBase* play = ButtonOn(_playButton)) {
        engine::Ref<LevelDetailMenuView> self = this;
        play->onClickEvent.Add([self] {
            if (LevelDetailMenuView* view = self.Get()) {
                view->Play();
            }
        });
    }
    if (ButtonBase* back = ButtonOn(_backButton)) {
        engine::Engine& engine = GetEngine();
        // Going back needs nothing from this view, so the callback holds the engine instead of a
        // Ref to the view; the engine must therefore outlive the button.
        back->onClickEvent.Add([&engine] {
            MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
            if (ViewManager* views = provider != nullptr ? provider->GetViewManager() : nullptr) {
                views->ShowLast();
            }
        });
    }
    SetStats();
    SetItems();
}

// Every check comes before the first lasting change, so a refused press costs no energy and starts
// nothing. The lock tested here is set in SpendEnergy, not in this method.
void LevelDetailMenuView::Play() {
    // One press per lock: the level is already on its way.
    if (isPlayButtonClicked) {
        return;
    }
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    if (provider == nullptr) {
        return;
    }
    EnergyManager* energy = provider->GetEnergyManager();
    LevelManager* level = provider->GetLevelManager();
    if (energy == nullptr || level == nullptr) {
        return;
    }
    // Energy equal to the cost is enough: with a cost of 5, 5 plays and 4 brings up the warning.
    if (energy->GetCurrentEnergy() < playCost) {
        ViewManager* views = provider->GetViewManager();
        MainMenuView* map = views != nullptr ? views->GetView<MainMenuView>() : nullptr;
        if (map != nullptr) {
            map->ShowEnergyWarning(playCost);
            // The warning is hidden after a delay, by which time the map view may be gone, so the
            // callback holds a Ref and checks it.
            engine::Ref<MainMenuView> mapRef = map;
            Invoke("HideEnergyWarning", kWarningSeconds, [mapRef] {
                if (MainMenuView* shown = mapRef.Get()) {
                    shown->HideEnergyWarning();
                }
            });
        }
        GetLog().Info("Not enough energy to play: " + std::to_string(energy->GetCurrentEnergy()) +
                      " of " + std::to_string(playCost));
        return;
    }
    // Reached only after the energy check, so a refused press doesn't mark the tutorial as
    // completed.
    if (engine.Scenes().ActiveSceneName() == "MainMenuTutorial") {
        engine.GetSystem<engine::StorageSystem>().Prefs().SetFloat("TutorialCompleted", 1.0f);
    }
    // The level is started before the routine that takes the energy, so StartLevel runs while the
    // cost is still unspent.
    level->StartLevel();
    StartRoutine(kSpendEnergyRoutine, SpendEnergy());
}

// The flag is tested again so that the cost is taken once per lock, even if the routine is started
// while another run still holds it. It is set before the energy is spent and cleared one second
// later.
engine::Routine LevelDetailMenuView::SpendEnergy() {
    if (isPlayButtonClicked) {
        co_await engine::NextFrame();
        co_return;
    }
    isPlayButtonClicked = true;
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    if (EnergyManager* energy = provider != nullptr ? provider->GetEnergyManager() : nullptr) {
        energy->SpendEnergy(playCost);
    }
    co_await engine::WaitSeconds(1.0f);
    isPlayButtonClicked = false;
}

// Keeps up to seven significant digits and drops trailing zeros: 12.5 gives "12.5" and 100 gives
// "100". Larger values turn to exponent form, so 12345678 gives "1.234568e+07". The longest result
// fits well within the 32 characters.
std::string LevelDetailMenuView::StatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// The values are read from the transfer data as they stand, not worked out again from the
// equipment. When the loader or its data is missing, the labels keep their present text.
void LevelDetailMenuView::SetStats() {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine());
    SceneLoader* loader = provider != nullptr ? provider->GetSceneLoader() : nullptr;
    if (loader == nullptr || loader->dataTransfer == nullptr) {
        return;
    }
    const Stats& stats = loader->dataTransfer->characterStats;
    if (engine::Label* hp = charHPText.Get()) {
        hp->text = StatText(stats.charachterHP);
    }
    if (engine::Label* armor = charArmorText.Get()) {
        armor->text = StatText(stats.characterDefense);
    }
    if (engine::Label* attack = charAttackText.Get()) {
        attack->text = StatText(stats.attackDamage);
    }
}

// Replays the grid steps from the start for each index, four cells to a row. Index 0 gives column
// 1, row 0 at (-325, 0); index 3 gives column 4 at (320, 0); index 4 wraps to (-325, -110). The
// column test against 0 keeps the first cell from starting a new row.
engine::Vec3 LevelDetailMenuView::CellPosition(int index) {
    int column = 0;
    int row = 0;
    for (int i = 0; i <= index; ++i) {
        if (column != 0 && (column + 1) % 4 == 1) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
    }
    return engine::Vec3(215.0f * static_cast<float>(column) - 540.0f,
                        -110.0f * static_cast<float>(row), 0.0f);
}

void LevelDetailMenuView::SetItems() {
    engine::Engine& engine = GetEngine();
    engine::GameObject* place = itemPlace.Get();
    if (place == nullptr) {
        return;
    }
    // Earlier holders are found by name and removed before the new one is made, so calling this
    // again replaces the grid instead of stacking a second one on it.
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

    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    InventoryManager* inventory = provider != nullptr ? provider->GetInventoryManager() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    int index = 0;
    for (const auto& [id, item] : inventory->GetEquipmentItems()) {
        engine::GameObject* cell = engine.Instantiate(itemTemplate);
        // The same template serves every item, so the first failure ends the work; cells already
        // placed stay.
        if (cell == nullptr) {
            return;
        }
        engine::Transform& transform = cell->GetTransform();
        if (item.itemBase != nullptr) {
            SetSprite(transform, 0, item.itemBase->itemImageFrame);
            SetSprite(transform, 1, item.itemBase->itemImage);
        }
        transform.SetParent(&holder->GetTransform(), false);
        transform.SetLocalPosition(CellPosition(index));
        transform.SetLocalScale(engine::Vec3(1.0f));
        // Counts placed cells, not item ids, so gaps between ids leave no holes in the grid.
        ++index;
    }
}

// Level numbers start at 1 while the list starts at 0, so level 1 reads the first name. With three
// names, level 4 or level 0 still gets its "Level" title but an empty name.
void LevelDetailMenuView::SetLevelTitle(int32_t levelNo) {
    if (engine::Label* title = levelTitleText.Get()) {
        title->text = "Level " + std::to_string(levelNo);
    }
    if (engine::Label* name = levelNameText.Get()) {
        const bool known = levelNo >= 1 && levelNo <= static_cast<int32_t>(levelNames.size());
        name->text = known ? levelNames[static_cast<size_t>(levelNo - 1)] : std::string();
    }
}

void LevelDetailMenuView::Describe(nlohmann::json& out) const {
    out["isPlayButtonClicked"] = isPlayButtonClicked;
    out["itemTemplate"] = itemTemplate;
    out["playCost"] = playCost;
}

}  // namespace game
