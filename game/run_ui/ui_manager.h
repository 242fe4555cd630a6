#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/services/reward.h"

namespace engine {
class GameObject;
}

namespace game {

class InGamePanel;
class PanelBase;

// The level scene's panels by tag, the fade cover of a gate passage, and the orders the
// panels give the game manager and the skill manager, which they never reach themselves: each
// order is an event its manager listens to from its creation step.
class UIManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(UIManager)

    // Scene data: the full-screen fade cover, inactive while playing.
    engine::Ref<engine::GameObject> fadeCanvas;
    // The game manager's orders.
    engine::Event OnGamePause;
    engine::Event OnGameResume;
    engine::Event OnReturnToMainMenu;
    // The skill manager's: a filled experience bar wants a skill choice.
    engine::Event OnLevelUp;

    // One panel per tag: a second live panel under a taken tag is refused with a warning;
    // a destroyed one gives its tag up.
    void RegisterPanel(PanelBase* panel);
    engine::GameObject* GetPanelObject(std::string_view panelName);
    void OpenPanel(std::string_view panelTag, const Reward& rewardGained = Reward{});
    void HidePanel(std::string_view panelTag);
    // To the "ingamepanel" panel, which must be the InGamePanel.
    void UpdateGoldValue(int32_t value);
    void UpdateExperienceValue(int32_t value);
    // The "ingamepanel" panel as the InGamePanel it must be; none, reported, when it is not.
    InGamePanel* GetInGamePanel();
    void GamePauseOrder();
    void GameResumeOrder();
    void ReturnToMainMenuOrder();
    void LevelUpOrder();
    void ShowFadeCanvas();
    void HideFadeCanvas();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

private:
    // None, logged at information level, for an unknown tag or a destroyed panel.
    PanelBase* GetPanel(std::string_view panelTag);
    void SetFadeCanvas(bool active);
    static void Raise(engine::Event& order);

    std::map<std::string, engine::Ref<PanelBase>, std::less<>> panelDict;
};

}  // namespace game
