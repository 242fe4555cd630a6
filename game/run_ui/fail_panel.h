#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/run_ui/panel_base.h"
#include "game/run_ui/reward_name_pair.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The result panel after the hero has died; it lists everything earned until the death. It lays the
// reward out as tiles, fades in part by part and returns to the menu on its button, once.
class FailPanel : public PanelBase {
public:
    ONETHUMB_COMPONENT(FailPanel)

    // Tuning data.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> defeatHeader;
    engine::Ref<engine::CanvasGroup> board;
    engine::Ref<engine::Button> nextButton;
    // Set by the first click.
    bool buttonClicked = false;
    // Tuning data: where the reward grid goes.
    engine::Ref<engine::GameObject> itemPlace;
    // The grid's container, made each time the panel is shown.
    engine::Ref<engine::GameObject> newParentItems;
    // Tuning data: the item tile (child 0 the frame image, child 1 the picture).
    std::string itemRewardTemplate;
    // Tuning data: the material tiles, in the order they are listed.
    std::vector<RewardNamePair> rewardTemplates;

    // Registers, binds the button and hides the panel until the run ends.
    void Awake() override;
    void ShowPanel(const Reward& rewardGained) override;

    void Describe(nlohmann::json& out) const override;

private:
    void UpdateMaterialsCount(const Reward& reward);
    void NextButtonClicked();
    engine::Routine ShowRoutine();
};

}  // namespace game
