#include "game/run_ui/in_game_panel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/compact_ref.h"
#include "engine/core/engine.h"
#include "engine/fx/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/reward.h"

namespace game {

namespace {

void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) {
        i->SetEnabled(shown);
    }
}

}  // namespace

void InGamePanel::Awake() {
    PanelBase::Awake();
    ShowImage(resumeIcon, false);
    ShowPauseOverlay(false);
    engine::Ref<InGamePanel> self = this;
    if (engine::Button* button = pauseButton.Get()) {
        button->onClick.Add([self] {
            if (InGamePanel* panel = self.Get()) {
                panel->PauseButtonCliked();
            }
        });
    }
    if (engine::Button* button = overlayResumeButton.Get()) {
        // Only ever resumes: a second tap in the same frame must not pause again.
        button->onClick.Add([self] {
            if (InGamePanel* panel = self.Get(); panel != nullptr && panel->gamePaused) {
                panel->PauseButtonCliked();
            }
        });
    }
    backgroundToken_ = GetEngine().GetPlatform().OnEnterBackground().Add([self] {
        if (InGamePanel* panel = self.Get()) {
            panel->EnteredBackground();
        }
    });
}

void InGamePanel::OnDestroy() {
    if (backgroundToken_ != 0) {
        GetEngine().GetPlatform().OnEnterBackground().Remove(backgroundToken_);
        backgroundToken_ = 0;
    }
}

void InGamePanel::EnteredBackground() {
    // A run that has ended shows its result panel, which must keep its own time.
    if (gamePaused || hidden_) {
        return;
    }
    PauseButtonCliked();
}

void InGamePanel::ShowPauseOverlay(bool shown) {
    if (engine::GameObject* overlay = pauseOverlay.Get()) {
        overlay->SetActive(shown);
    }
}

void InGamePanel::PauseButtonCliked() {
    UIManager* ui = uIManager.Get();
    if (gamePaused) {
        if (ui != nullptr) {
            ui->GameResumeOrder();
        }
        ShowImage(pauseIcon, true);
        ShowImage(resumeIcon, false);
        ShowPauseOverlay(false);
    } else {
        if (ui != nullptr) {
            ui->GamePauseOrder();
        }
        ShowImage(pauseIcon, false);
        ShowImage(resumeIcon, true);
        ShowPauseOverlay(true);
    }
    gamePaused = !gamePaused;
}

void InGamePanel::UpdateGoldValue(int32_t totalEarned) {
    // Bound to the panel: neither the steps nor the completion run once it is gone.
    GetEngine()
        .GetSystem<engine::Tweens>()
        .TweenFloat(*this, static_cast<float>(currentGold), static_cast<float>(totalEarned),
                    kGoldCountSeconds, [this](float value) { ShowGold(value); })
        .OnComplete([this, totalEarned] { currentGold = totalEarned; });
}

void InGamePanel::ShowGold(float value) {
    engine::Label* label = goldValueText.Get();
    if (label == nullptr) {
        return;
    }
    // Written in place: the counter runs every frame for half a second.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), std::lround(value));
    label->text.assign(digits, result.ptr);
}

engine::Image* InGamePanel::ExperienceBarImage() const {
    engine::GameObject* bar = experienceBar.Get();
    return bar != nullptr ? bar->GetComponent<engine::Image>() : nullptr;
}

engine::TweenHandle InGamePanel::TweenBar(float from, float to) {
    // Compact, so the step action fits the tween's own storage.
    engine::CompactRef<engine::Image> image = ExperienceBarImage();
    return GetEngine().GetSystem<engine::Tweens>().TweenFloat(
        *this, from, to, static_cast<float>(barSpeed), [image](float value) {
            if (engine::Image* bar = image.Get()) {
                bar->fillAmount = value;
            }
        });
}

void InGamePanel::UpdateExperienceValue(int32_t totalEarnedExperience) {
    experienceReceived = SaturatingAdd(experienceReceived, totalEarnedExperience);
    if (baseExperiencePoint <= 0) {
        GetLog().Warning("baseExperiencePoint of the in-game panel must be above 0");
        return;
    }
    const engine::Image* bar = ExperienceBarImage();
    if (bar == nullptr) {
        GetLog().Warning(
            "There is no experience bar image on the in-game panel: the bar counts from empty");
    }
    const float fill = bar != nullptr ? bar->fillAmount : 0.0f;
    const int32_t base = baseExperiencePoint;
    const int32_t current = static_cast<int32_t>(fill * static_cast<float>(base));
    // In 64 bits: a huge award must neither wrap nor overflow the sum.
    const int64_t total = static_cast<int64_t>(current) + totalEarnedExperience;
    const int64_t levels = total / base;
    const int64_t remain = total - levels * base;
    if (levels >= 1) {
        // Each level-up is a tween and a skill draw; one award raises at most
        // kMaxLevelUpsPerAward levels, and as with any level-up the experience beyond the last
        // one raised is dropped.
        if (levels > kMaxLevelUpsPerAward) {
            GetLog().Warning("An award of " + std::to_string(totalEarnedExperience) +
                             " experience would raise " + std::to_string(levels) +
                             " levels at once; it raises " + std::to_string(kMaxLevelUpsPerAward));
        }
        const int64_t raised = std::min<int64_t>(levels, kMaxLevelUpsPerAward);
        for (int64_t i = 0; i < raised; ++i) {
            ExperienceLevelCompleted(static_cast<float>(remain));
        }
        return;
    }
    TweenBar(fill, static_cast<float>(remain) / static_cast<float>(base));
}

void InGamePanel::ExperienceLevelCompleted(float) {
    const engine::Image* bar = ExperienceBarImage();
    // The bar's tween is bound to the panel, so its completion never outlives it.
    TweenBar(bar != nullptr ? bar->fillAmount : 0.0f, 1.0f).OnComplete([this] {
        LevelUpReached();
    });
}

void InGamePanel::LevelUpReached() {
    ++currentLevel;
    if (engine::Label* label = levelText.Get()) {
        label->text = "Lv." + std::to_string(currentLevel);
    }
    if (engine::Image* bar = ExperienceBarImage()) {
        bar->fillAmount = 0.0f;
    }
    // Once the run is over a level-up offers nothing: a choice would show over the result.
    if (runOver) {
        return;
    }
    // The skill manager takes the stick away and draws the skills to choose from; the game
    // itself keeps running.
    if (UIManager* ui = uIManager.Get()) {
        ui->LevelUpOrder();
    }
    if (engine::GameObject* panel = skillPanel.Get()) {
        panel->SetActive(true);
    }
}

void InGamePanel::SetDummyJoystick(bool isActive) {
    if (engine::GameObject* picture = dummyJoystick.Get()) {
        picture->SetActive(isActive);
    }
}

void InGamePanel::HidePanel() {
    hidden_ = true;
    // The run is over: an open skill choice closes first, so it never shows through the
    // result panel, and its cards go with it.
    runOver = true;
    if (engine::GameObject* panel = skillPanel.Get()) {
        for (engine::Transform* card : panel->GetTransform().Children()) {
            GetEngine().Destroy(&card->GetGameObject());
        }
        panel->SetActive(false);
    }
    ShowPauseOverlay(false);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        GetEngine()
            .GetSystem<engine::Tweens>()
            .TweenAlpha(group, 0.0f, kHideSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

void InGamePanel::Describe(nlohmann::json& out) const {
    PanelBase::Describe(out);
    out["currentGold"] = currentGold;
    out["currentLevel"] = currentLevel;
    out["gamePaused"] = gamePaused;
    out["experienceReceived"] = experienceReceived;
    const engine::Image* bar = ExperienceBarImage();
    out["experienceFill"] = bar != nullptr ? bar->fillAmount : 0.0f;
    const engine::Label* gold = goldValueText.Get();
    out["goldText"] = gold != nullptr ? gold->text : "";
    const engine::Label* level = levelText.Get();
    out["levelText"] = level != nullptr ? level->text : "";
}

}  // namespace game
