/*
 * Routes calls between the level's panels and its managers. Panels register under their tag in
 * panelDict, and calls from outside look the tag up there, so a panel must have registered before
 * it can be opened, hidden or updated. In the other direction a panel calls an order method, which
 * raises an event for whoever listens. A missing panel or cover is logged and the call has no
 * further effect.
 */
#include "game/run_ui/ui_manager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/panel_base.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

constexpr std::string_view kInGamePanelTag = "ingamepanel";

}  // namespace

void UIManager::Awake() {
    // The game manager listens to the orders from its own creation step; a locator without one
    // is reported here, when the UI comes up, as ever.
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        provider->GetGM();
    }
}

void UIManager::RegisterPanel(PanelBase* panel) {
    if (panel == nullptr) {
        return;
    }
    auto it = panelDict.find(panel->panelName);
    if (it == panelDict.end()) {
        panelDict.emplace(panel->panelName, panel);
        return;
    }
    PanelBase* holder = it->second.Get();
    // The entry outlives its panel, so a dead reference means the tag is free to take over. The
    // same panel registering twice just stores itself again, without a warning.
    if (holder == nullptr || holder == panel) {
        it->second = panel;
        return;
    }
    // Replacing would silently cut the first panel off from every order.
    GetLog().Warning("Panel tag \"" + panel->panelName + "\" is already taken by '" +
                     holder->GetGameObject().Name() + "'; '" + panel->GetGameObject().Name() +
                     "' is not registered");
}

// An unknown tag and a destroyed panel both come out as null with the same log line, so callers
// need one check only. The map's transparent comparison finds a string_view without building a
// string.
PanelBase* UIManager::GetPanel(std::string_view panelTag) {
    auto it = panelDict.find(panelTag);
    PanelBase* panel = it != panelDict.end() ? it->second.Get() : nullptr;
    if (panel == nullptr) {
        GetLog().Info("Wrong panel tag provided!!!");
    }
    return panel;
}

InGamePanel* UIManager::GetInGamePanel() {
    PanelBase* panel = GetPanel(kInGamePanelTag);
    if (panel == nullptr) {
        return nullptr;
    }
    // The tag is plain scene text and proves nothing about the type, so the cast checks it. A
    // missing panel was already logged by GetPanel; only a wrong type is warned about here.
    auto* inGame = dynamic_cast<InGamePanel*>(panel);
    if (inGame == nullptr) {
        GetLog().Warning("The panel tagged \"ingamepanel\" ('" + panel->GetGameObject().Name() +
                         "') is not an InGamePanel");
    }
    return inGame;
}

engine::GameObject* UIManager::GetPanelObject(std::string_view panelName) {
    PanelBase* panel = GetPanel(panelName);
    return panel != nullptr ? &panel->GetGameObject() : nullptr;
}

// A wrong tag ends here with GetPanel's log line; the reward is then shown nowhere.
void UIManager::OpenPanel(std::string_view panelTag, const Reward& rewardGained) {
    if (PanelBase* panel = GetPanel(panelTag)) {
        panel->ShowPanel(rewardGained);
    }
}

void UIManager::HidePanel(std::string_view panelTag) {
    if (PanelBase* panel = GetPanel(panelTag)) {
        panel->HidePanel();
    }
}

void UIManager::UpdateGoldValue(int32_t value) {
    if (InGamePanel* panel = GetInGamePanel()) {
        panel->UpdateGoldValue(value);
    }
}

void UIManager::UpdateExperienceValue(int32_t value) {
    if (InGamePanel* panel = GetInGamePanel()) {
        panel->UpdateExperienceValue(value);
    }
}

// An order nobody listens to is dropped without a log line, unlike a level-up, which warns.
void UIManager::Raise(engine::Event& order) {
    if (order.HasListeners()) {
        order.Invoke();
    }
}

void UIManager::GamePauseOrder() {
    Raise(OnGamePause);
}

void UIManager::GameResumeOrder() {
    Raise(OnGameResume);
}

void UIManager::ReturnToMainMenuOrder() {
    Raise(OnReturnToMainMenu);
}

// The listeners run inside this call, before InGamePanel activates the skill panel. Without a
// listener the panel still opens after the warning.
void UIManager::LevelUpOrder() {
    if (OnLevelUp.HasListeners()) {
        OnLevelUp.Invoke();
    } else {
        GetLog().Warning("Attach skill manager to Manager Provider!!!!");
    }
}

void UIManager::ShowFadeCanvas() {
    SetFadeCanvas(true);
}

void UIManager::HideFadeCanvas() {
    SetFadeCanvas(false);
}

// Both fade calls end here, so a missing cover is warned about on showing and again on hiding.
void UIManager::SetFadeCanvas(bool active) {
    if (engine::GameObject* cover = fadeCanvas.Get()) {
        cover->SetActive(active);
    } else {
        GetLog().Warning(
            "There is no fadeCanvas on the UI manager: the gate passage is not covered");
    }
}

void UIManager::Describe(nlohmann::json& out) const {
    nlohmann::json panels = nlohmann::json::object();
    for (const auto& [tag, panel] : panelDict) {
        const PanelBase* p = panel.Get();
        // A destroyed panel keeps its tag in the output, with an empty name, until another panel
        // takes the tag.
        panels[tag] = p != nullptr ? p->GetGameObject().Name() : "";
    }
    out["panelDict"] = std::move(panels);
    const engine::GameObject* cover = fadeCanvas.Get();
    // A missing cover reads the same as an inactive one.
    out["fadeCanvasActive"] = cover != nullptr && cover->ActiveSelf();
}

}  // namespace game
