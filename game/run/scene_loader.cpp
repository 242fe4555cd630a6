/*
 * Switches scenes and carries a run's outcome to the menu. UpdateData and UpdateCurrentLevel write
 * into the shared DataTransfer, and ReturnToMenu leaves a one-time listener that passes it to the
 * menu's MenuArrival. The outcome must be written before the menu has loaded, since the listener
 * reads it then.
 */
#include "game/run/scene_loader.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/run/data_transfer.h"
#include "game/services/menu_arrival.h"

namespace game {

void SceneLoader::Load(std::string_view sceneTag) {
    GetEngine().Scenes().LoadScene(sceneTag);
}

void SceneLoader::ReturnToMenu() {
    engine::Engine& engine = GetEngine();
    engine::SceneManager& scenes = engine.Scenes();
    // Copied before the load is requested, since afterwards the active scene may already be the
    // menu.
    const std::string leaving = scenes.ActiveSceneName();
    scenes.LoadScene("MainMenu");
    if (leaving == "Tutorial") {
        // The tutorial pays nothing and unlocks nothing.
        return;
    }
    // The listener captures this pointer rather than the loader, which may be gone with its scene
    // when the menu arrives.
    DataTransfer* transfer = dataTransfer;
    engine::Log& log = engine.GetLog();
    // The token is known only once Add returns, after the listener has been built, so both share
    // it through the heap.
    auto token = std::make_shared<engine::SceneManager::LoadedEvent::Token>(0);
    *token = scenes.SceneLoaded().Add(
        [&scenes, &log, transfer, token](engine::Scene& scene, engine::LoadSceneMode mode) {
            // Detach first: later loads must never hand the same reward over again.
            scenes.SceneLoaded().Remove(*token);
            MenuSceneLoaded(transfer, log, scene, mode);
        });
}

void SceneLoader::UpdateData(const Reward& reward, bool levelSuccess) {
    if (DataTransfer* transfer = Transfer()) {
        transfer->gameReward = reward;
        transfer->levelCompleted = levelSuccess;
    }
}

void SceneLoader::UpdateCurrentLevel(int32_t levelNo) {
    if (DataTransfer* transfer = Transfer()) {
        transfer->currentLevel = levelNo;
    }
}

DataTransfer* SceneLoader::Transfer() {
    if (dataTransfer == nullptr) {
        GetLog().Warning("Attach data transfer to Scene Loader!!!!");
    }
    return dataTransfer;
}

void SceneLoader::MenuSceneLoaded(DataTransfer* transfer, engine::Log& log, engine::Scene& scene,
                                  engine::LoadSceneMode) {
    if (transfer == nullptr) {
        log.Warning("Attach data transfer to Scene Loader!!!!");
        return;
    }
    MenuArrival* arrival = scene.GetEngine().Instances().Get<MenuArrival>();
    if (arrival == nullptr) {
        log.Warning("There is no Menu Manager Provider in the menu scene!!!!");
        return;
    }
    arrival->TakeRun(*transfer);
}

}  // namespace game
