/*
 * Feeds the run's UI with made-up progress. Start shows the opening amounts and, for a result
 * variant, ends the run at once through the game manager; otherwise Update counts down and pays
 * for a room at each interval.
 */
#include "content/dev/run_panels_preview_driver.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/run/game_manager.h"
#include "game/run_ui/ui_manager.h"

namespace content {

namespace {

// What the first rooms of the preview run already paid.
constexpr int32_t kOpeningGold = 148;
constexpr int32_t kOpeningExperience = 6;

}  // namespace

void RunPanelsPreviewDriver::Start() {
    game::UIManager* ui = uiManager.Get();
    if (ui == nullptr) {
        GetLog().Warning("RunPanelsPreviewDriver has no UI manager");
        return;
    }
    gold = kOpeningGold;
    ui->UpdateGoldValue(gold);
    ui->UpdateExperienceValue(kOpeningExperience);
    untilNextRoom = roomSeconds;
    if (ending == Ending::None) {
        return;
    }
    if (game::GameManager* gm = gameManager.Get()) {
        if (ending == Ending::Success) {
            gm->GameOverSuccess(reward);
        } else {
            gm->GameOverFail(reward);
        }
    }
}

void RunPanelsPreviewDriver::Update() {
    if (ending != Ending::None) {
        return;
    }
    untilNextRoom -= GetTime().deltaTime;
    if (untilNextRoom <= 0.0f) {
        // Adding the interval keeps the overshoot: at -0.1 the next wait is 3.9 seconds, so the
        // average pace holds.
        untilNextRoom += roomSeconds;
        RoomCleared();
    }
}

void RunPanelsPreviewDriver::RoomCleared() {
    if (game::UIManager* ui = uiManager.Get()) {
        gold += goldPerRoom;
        // Gold is sent as a running total, 148 then 185, but experience as the amount for this
        // room.
        ui->UpdateGoldValue(gold);
        ui->UpdateExperienceValue(experiencePerRoom);
    }
}

}  // namespace content
