/*
 * Writes a run's outcome into the shared transfer record and changes scenes. UpdateData and
 * UpdateCurrentLevel fill the record; ReturnToMenu then requests the menu scene and leaves behind
 * a one-time handler, which passes the record to the registered MenuArrival once a scene has
 * loaded. The record has to be filled before that handler runs, since it is read only then.
 */
#include "game/services/scene_loader.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/services/data_transfer.h"
#include "game/services/menu_arrival.h"

namespace game {

void SceneLoader::Load(std::string_view sceneTag) {
    GetEngine().Scenes().LoadScene(sceneTag);
}

void SceneLoader::ReturnToMenu() {
    engine::Engine& engine = GetEngine();
    engine::SceneManager& scenes = engine.Scenes();
    // Copied before the load is requested, because the name of the scene being left decides both
    // the destination and whether a handover follows.
    const std::string leaving = scenes.ActiveSceneName();
    // The tutorial leads on to the tutorial menu until its play has been pressed once.
    const bool toTutorialMenu =
        leaving == "Tutorial" && scenes.Has("MainMenuTutorial") &&
        !engine.GetSystem<engine::StorageSystem>().Prefs().HasKey("TutorialCompleted");
    scenes.LoadScene(toTutorialMenu ? "MainMenuTutorial" : "MainMenu");
    if (leaving == "Tutorial") {
        // The tutorial pays nothing and unlocks nothing.
        return;
    }
    // A local copy of the pointer lets the handler capture the record without capturing this
    // loader.
    DataTransfer* transfer = dataTransfer;
    // The handler needs its own token to detach, but the token exists only after Add returns. Both
    // sides therefore share a holder that starts at 0 and is filled by the assignment.
    auto token = std::make_shared<engine::SceneManager::LoadedEvent::Token>(0);
    *token = scenes.SceneLoaded().Add(
        [&engine, &scenes, transfer, token](engine::Scene& scene, engine::LoadSceneMode mode) {
            // Detach first: later loads must never hand the same reward over again.
            scenes.SceneLoaded().Remove(*token);
            MenuSceneLoaded(transfer, engine, scene, mode);
        });
}

void SceneLoader::UpdateData(const Reward& reward, bool levelSuccess) {
    if (DataTransfer* transfer = Transfer()) {
        // Copying the reward shares its item map, so items added to that map later also show up in
        // the record.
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

void SceneLoader::MenuSceneLoaded(DataTransfer* transfer, engine::Engine& engine, engine::Scene&,
                                  engine::LoadSceneMode) {
    if (transfer == nullptr) {
        engine.GetLog().Warning("Attach data transfer to Scene Loader!!!!");
        return;
    }
    MenuArrival* arrival = engine.Instances().Get<MenuArrival>();
    if (arrival == nullptr) {
        engine.GetLog().Warning("There is no Menu Manager Provider in the menu scene!!!!");
        return;
    }
    arrival->TakeRun(*transfer);
}

}  // namespace game
