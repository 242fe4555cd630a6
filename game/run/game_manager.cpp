/*
 * Carries the run's outcome from the end of play to the menu: GameOver stores the reward and the
 * success flag, and ReturnToMainMenu hands both to the scene loader. Awake finds the UI manager
 * and the joystick through ManagerProvider and subscribes to the UI's pause, resume and menu
 * events. Pausing combines the engine's time scale with switching the joystick off.
 */
#include "game/run/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/hero/joystick_handler.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/data_transfer.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"

namespace game {

void GameManager::Awake() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    if (provider == nullptr) {
        return;
    }
    uIManager = provider->GetUIM();
    if (UIManager* ui = uIManager.Get()) {
        // Each handler goes through a Ref and acts only while Get() still yields this manager, so
        // none of them relies on a raw `this`.
        engine::Ref<GameManager> self = this;
        ui->OnGamePause.Add([self] {
            if (GameManager* gm = self.Get()) {
                gm->PauseGame();
            }
        });
        ui->OnGameResume.Add([self] {
            if (GameManager* gm = self.Get()) {
                gm->ResumeGame();
            }
        });
        ui->OnReturnToMainMenu.Add([self] {
            if (GameManager* gm = self.Get()) {
                gm->ReturnToMainMenu();
            }
        });
    }
    joystickHandler = provider->GetJoystick();
    if (SceneLoader* loader = provider->GetSceneLoader()) {
        // Without a transfer record the level number keeps its default of 0.
        if (loader->dataTransfer != nullptr) {
            currentLevelNo = loader->dataTransfer->currentLevel;
        } else {
            GetLog().Warning("Attach data transfer to Scene Loader!!!!");
        }
    }
}

void GameManager::GameOverFail(const Reward& reward) {
    GameOver(reward, false);
}

void GameManager::GameOverSuccess(const Reward& reward) {
    GameOver(reward, true);
}

void GameManager::GameOver(const Reward& reward, bool success) {
    levelCompleted = success;
    rewardGained = reward;
    // Input goes off on either outcome, but the time scale is not changed here.
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (JoystickHandler* joystick = provider->GetJoystick()) {
            joystick->Disable();
        }
    }
    if (UIManager* ui = uIManager.Get()) {
        ui->HidePanel("ingamepanel");
        ui->OpenPanel(success ? "successpanel" : "failpanel", rewardGained);
    } else {
        GetLog().Warning("Attach UI manager to Manager Provider!!!!");
    }
}

void GameManager::PauseGame() {
    // With a scale of 0, whatever advances by game time stands still until ResumeGame.
    GetEngine().GetTime().timeScale = 0.0f;
    if (JoystickHandler* joystick = joystickHandler.Get()) {
        joystick->Disable();
    }
}

void GameManager::ResumeGame() {
    // Normal speed is set outright; no earlier scale is remembered.
    GetEngine().GetTime().timeScale = 1.0f;
    if (JoystickHandler* joystick = joystickHandler.Get()) {
        joystick->Enable();
    }
}

void GameManager::ReturnToMainMenu() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    SceneLoader* loader = provider != nullptr ? provider->GetSceneLoader() : nullptr;
    if (loader == nullptr) {
        return;
    }
    // The outcome has to be handed over before the loader leaves for the menu. If no GameOver came
    // first, this passes a default reward and false.
    loader->UpdateData(rewardGained, levelCompleted);
    loader->ReturnToMenu();
}

void GameManager::Describe(nlohmann::json& out) const {
    out["currentLevelNo"] = currentLevelNo;
    out["levelCompleted"] = levelCompleted;
    out["rewardGold"] = rewardGained.gold;
}

}  // namespace game
