#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/reward.h"

namespace game {

class JoystickHandler;
class UIManager;

// The run's lifecycle: pause and resume, the end of the run, the way back to the menu.
class GameManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(GameManager)

    // The level being played, from the transfer record at creation.
    int32_t currentLevelNo = 0;

    void GameOverFail(const Reward& reward);
    void GameOverSuccess(const Reward& reward);
    void PauseGame();
    void ResumeGame();
    void ReturnToMainMenu();

    const Reward& GetRewardGained() const { return rewardGained; }
    bool IsLevelCompleted() const { return levelCompleted; }

    // Takes its partners from the locator and starts listening to the UI manager's orders.
    void Awake() override;
    void Describe(nlohmann::json& out) const override;

private:
    // No guard against a second call: each one overwrites the outcome and opens its panel.
    void GameOver(const Reward& reward, bool success);

    engine::Ref<UIManager> uIManager;
    Reward rewardGained;
    bool levelCompleted = false;
    engine::Ref<JoystickHandler> joystickHandler;
};

}  // namespace game
