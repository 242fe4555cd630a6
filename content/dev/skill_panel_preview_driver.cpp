/*
 * Opens the skill choice at start and again after a pick, by timing how long the panel has been
 * inactive, until a draw leaves it closed.
 */
#include "content/dev/skill_panel_preview_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/hero/joystick_handler.h"
#include "game/skills/skill_manager.h"

namespace content {

void SkillPanelPreviewDriver::Start() {
    LevelUp();
}

void SkillPanelPreviewDriver::Update() {
    engine::GameObject* panel = skillPanel.Get();
    if (panel == nullptr || panel->ActiveSelf() || listUsedUp) {
        // Time counts only while the panel is closed, so each wait begins at 0. At 0.25 seconds a
        // frame and a delay of 1, the fourth frame opens the next choice.
        closedFor = 0.0f;
        return;
    }
    closedFor += GetTime().deltaTime;
    if (closedFor >= reopenDelay) {
        closedFor = 0.0f;
        LevelUp();
    }
}

void SkillPanelPreviewDriver::LevelUp() {
    game::SkillManager* skills = skillManager.Get();
    engine::GameObject* panel = skillPanel.Get();
    if (skills == nullptr || panel == nullptr) {
        GetLog().Warning("Skill panel preview: the skill manager or the panel is missing");
        return;
    }
    // The joystick is optional: without one the panel still opens.
    if (game::JoystickHandler* stick = joystick.Get()) {
        stick->Disable();
        stick->SetLevelSelection(true);
    }
    skills->ChooseSkills();
    panel->SetActive(true);
    // An empty draw closes the panel at once; there is nothing more to show then.
    listUsedUp = !panel->ActiveSelf();
}

}  // namespace content
