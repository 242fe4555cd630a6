#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/fx/tween_handle.h"
#include "game/run_ui/panel_base.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

// The panel shown while playing: the run's gold, the experience bar with the hero's level,
// the pause button and the picture of the joystick while the thumb is off the screen.
// Filling the bar raises the level and hands over to the skill draw; the game keeps running
// meanwhile, only the stick is taken away. When the app goes to the background the panel
// presses its own pause (unless the run is already paused or over), so the player comes back
// to a paused run and resumes it with the same button.
class InGamePanel : public PanelBase {
public:
    ONETHUMB_COMPONENT(InGamePanel)

    static constexpr float kGoldCountSeconds = 0.5f;
    static constexpr float kHideSeconds = 1.2f;
    // The most level-ups one experience award raises: each is a tween and a skill draw.
    static constexpr int32_t kMaxLevelUpsPerAward = 10;

    // Scene data.
    engine::Ref<engine::Label> goldValueText;
    engine::Ref<engine::Button> pauseButton;
    // Exactly one of the two is shown.
    engine::Ref<engine::Image> pauseIcon;
    engine::Ref<engine::Image> resumeIcon;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The skill choice panel's object, shown at a level-up.
    engine::Ref<engine::GameObject> skillPanel;
    engine::Ref<engine::GameObject> dummyJoystick;
    // Optional scene data: shown while the pause button has the game paused (a dimmed cover
    // with "Paused"), and its button that resumes as the pause button would.
    engine::Ref<engine::GameObject> pauseOverlay;
    engine::Ref<engine::Button> overlayResumeButton;

    // Experience tab: an object with a filled image whose fill amount (0..1) is the bar.
    engine::Ref<engine::GameObject> experienceBar;
    // Tuning data: seconds of every bar animation.
    int32_t barSpeed = 0;
    engine::Ref<engine::Label> levelText;
    // Tuning data: experience points per level.
    int32_t baseExperiencePoint = 10;
    // The gold value the counter last settled on.
    int32_t currentGold = 0;
    int32_t currentLevel = 1;
    bool gamePaused = false;
    // Experience handed in so far this run, for the inspector.
    int32_t experienceReceived = 0;
    // Set when the panel is hidden at the end of the run.
    bool runOver = false;

    void Awake() override;
    void OnDestroy() override;
    // Counts the label up from the last settled value; an update that starts before the
    // previous one has settled starts from the same old value.
    void UpdateGoldValue(int32_t totalEarned);
    // Whole levels reached raise the level once each and drop the points beyond them; the
    // bar then stands empty.
    void UpdateExperienceValue(int32_t totalEarnedExperience);
    void SetDummyJoystick(bool isActive);
    // Fades the whole panel out; it stays active.
    void HidePanel() override;

    void Describe(nlohmann::json& out) const override;

private:
    void PauseButtonCliked();
    void EnteredBackground();
    void ShowPauseOverlay(bool shown);
    void ExperienceLevelCompleted(float remainExperience);
    void LevelUpReached();
    void ShowGold(float value);
    engine::Image* ExperienceBarImage() const;
    engine::TweenHandle TweenBar(float from, float to);

    engine::Event::Token backgroundToken_ = 0;
    bool hidden_ = false;
};

}  // namespace game
