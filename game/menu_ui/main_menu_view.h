#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
class FeedbackPlayer;
class GameObject;
}  // namespace engine

namespace game {

class ButtonBase;
class ItemRepo;

// The level map, the menu's home: coins, energy and its refill countdown, the current level,
// the numbered level buttons (those up to the reached level open the level detail), the
// inventory and settings buttons and, for developers, a test button that grants items and
// coins. All references are scene wiring.
class MainMenuView : public View {
public:
    ONETHUMB_COMPONENT(MainMenuView)

    engine::Ref<engine::GameObject> _settingsButton;  // carries a ButtonBase
    engine::Ref<engine::Button> _inventoryButton;
    // Optional: present only in developer builds of the scene.
    engine::Ref<ButtonBase> _dummyButton;
    ItemRepo* itemRepo = nullptr;
    // Child i is the button of level i + 1; each carries a ButtonBase and an image.
    engine::Ref<engine::GameObject> _levelObjects;
    // Marker pictures: levels below the reached one, the reached one, and those above it.
    std::string _normalImage;
    std::string _activatedImage;
    std::string _lockedImage;
    engine::Ref<engine::GameObject> _energyText;
    engine::Ref<engine::GameObject> _countText;
    engine::Ref<engine::GameObject> _maxLevelText;  // optional
    engine::Ref<engine::GameObject> _gold;
    // The highlight on the reached level's marker.
    engine::Ref<engine::GameObject> _particleObject;
    // Shown when a play is refused for want of energy; the text says when the next unit comes.
    engine::Ref<engine::GameObject> _energyBox;
    engine::Ref<engine::GameObject> _energyWarningText;
    engine::Ref<engine::FeedbackPlayer> charAvatarUp;  // optional
    int32_t _selectedLevel = 0;

    void Initialize() override;
    void SetEnergyText(int32_t energy);
    // The countdown shows mm:ss of `seconds` and hides at 0.
    void SetCountText(int32_t seconds);
    void SetGoldText(int32_t gold);
    void SetMaxLevelText();
    // Pictures of the markers for reached level `reached`; the highlight goes onto its marker
    // and the level is selected.
    void ApplyLevelMarkers(int32_t reached);

    // Why play did nothing: the energy held against what a level costs, and the time to the
    // next unit. Kept up to date by the countdown while shown.
    void ShowEnergyWarning(int32_t cost);
    void HideEnergyWarning();
    bool EnergyWarningShown() const;

    // "mm:ss", each part at least two digits.
    static std::string CountdownText(int32_t seconds);
    // Whether a countdown of `seconds` is shown at all.
    static bool CountdownVisible(int32_t seconds);

    void Describe(nlohmann::json& out) const override;

private:
    void WireLevelButtons();
    void RefreshEnergyWarning();

    int32_t warningCost_ = 0;
};

}  // namespace game
