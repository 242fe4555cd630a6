/*
 * Carries a result panel from creation to the return to the menu. Awake registers it, binds the
 * button and switches its object off; ShowPanel, reached through the UI manager, switches it on,
 * lists the reward and starts the fade routine. The click travels back as an order to the same
 * manager.
 */
#include "game/run_ui/result_panel_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/run_ui/result_panel_fades.h"
#include "game/run_ui/reward_grid.h"
#include "game/run_ui/ui_manager.h"

namespace game {

void ResultPanelBase::Awake() {
    PanelBase::Awake();
    if (engine::Button* button = nextButton.Get()) {
        engine::Ref<ResultPanelBase> self = this;
        button->onClick.Add([self] {
            if (ResultPanelBase* panel = self.Get()) {
                panel->NextButtonClicked();
            }
        });
    } else {
        GetLog().Warning("There is no nextButton on '" + GetGameObject().Name() +
                         "': the run cannot return to the menu");
    }
    // Comes last, once the manager holds the panel: OpenPanel finds it by tag and ShowPanel
    // activates it again.
    GetGameObject().SetActive(false);
}

void ResultPanelBase::ShowPanel(const Reward& rewardGained) {
    GetGameObject().SetActive(true);
    UpdateMaterialsCount(rewardGained);
    StartRoutine("ShowRoutine", ShowRoutine());
}

void ResultPanelBase::UpdateMaterialsCount(const Reward& reward) {
    engine::GameObject* place = itemPlace.Get();
    if (place == nullptr) {
        GetLog().Warning("There is no itemPlace on '" + GetGameObject().Name() +
                         "': the reward is not listed");
        // Only the tiles are lost; ShowPanel still goes on to start the fades.
        return;
    }
    newParentItems =
        RewardGrid::Build(GetEngine(), *place, itemRewardTemplate, rewardTemplates, reward);
}

engine::Routine ResultPanelBase::ShowRoutine() {
    return ResultPanelFades::Play(GetEngine().GetSystem<engine::Tweens>(), background, Header(),
                                  board);
}

void ResultPanelBase::NextButtonClicked() {
    if (buttonClicked) {
        return;
    }
    // Set before the order goes out, so a click arriving while its listeners run is already
    // refused. Nothing here clears it.
    buttonClicked = true;
    if (UIManager* ui = uIManager.Get()) {
        ui->ReturnToMainMenuOrder();
    }
}

void ResultPanelBase::Describe(nlohmann::json& out) const {
    PanelBase::Describe(out);
    out["buttonClicked"] = buttonClicked;
    const engine::CanvasGroup* group = board.Get();
    out["boardAlpha"] = group != nullptr ? group->Alpha() : 0.0f;
    const engine::GameObject* grid = newParentItems.Get();
    // The grid's children are the placed tiles, so their count is the number of rewards listed.
    out["rewardTiles"] = grid != nullptr ? grid->GetTransform().ChildCount() : 0;
}

}  // namespace game
