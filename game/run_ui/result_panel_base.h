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

// What the success and failure panels share: they lay the reward out as tiles, fade in part by
// part and return to the menu on their button, once. Each names its own header picture.
class ResultPanelBase : public PanelBase {
public:
    // Tuning data.
    engine::Ref<engine::Image> background;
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

protected:
    // The panel's title picture, faded in between the backdrop and the board.
    virtual const engine::Ref<engine::Image>& Header() const = 0;

private:
    void UpdateMaterialsCount(const Reward& reward);
    void NextButtonClicked();
    engine::Routine ShowRoutine();
};

}  // namespace game
