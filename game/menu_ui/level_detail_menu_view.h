#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/menu_ui/view.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

// The level detail: the hero's stats and equipped items, and the play button, which spends
// the energy a level costs and starts the selected level. Play is decided when pressed: with
// too little energy it shows the map's energy warning instead, and a second press while the
// first is under way requests nothing more.
class LevelDetailMenuView : public View {
public:
    ONETHUMB_COMPONENT(LevelDetailMenuView)

    static constexpr const char* kParentItemName = "Parent Item";
    static constexpr const char* kSpendEnergyRoutine = "SpendEnergy";
    // How long the warning stays up after a refused press.
    static constexpr float kWarningSeconds = 3.0f;

    engine::Ref<engine::GameObject> _playButton;  // carries a ButtonBase
    engine::Ref<engine::GameObject> _backButton;  // carries a ButtonBase
    engine::Ref<engine::Label> charHPText;
    engine::Ref<engine::Label> charAttackText;
    engine::Ref<engine::Label> charArmorText;
    // Template of an item cell: child 0 holds the frame image, child 1 the item picture.
    std::string itemTemplate;
    engine::Ref<engine::GameObject> itemPlace;
    engine::Ref<engine::GameObject> newParentItems;
    bool isPlayButtonClicked = false;
    // Tuning data: what a play costs.
    int32_t playCost = 5;
    // Scene data, optional: the level's number and its name ("Meadow", ...), by level from 1.
    engine::Ref<engine::Label> levelTitleText;
    engine::Ref<engine::Label> levelNameText;
    std::vector<std::string> levelNames;

    void Initialize() override;
    void SetStats();
    void SetItems();
    void SetLevelTitle(int32_t levelNo);
    // What a press of play does.
    void Play();
    // Shown as the hero's stats: the general text of a float (at most 7 significant digits).
    static std::string StatText(float value);
    // The grid cell of the n-th equipped item (from 0): columns 1 to 4, then the next row.
    static engine::Vec3 CellPosition(int index);

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine SpendEnergy();
};

}  // namespace game
