#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "game/services/reward.h"

namespace engine {
class Engine;
}

namespace game {

class DataTransfer;

// Switches scenes and carries a run's outcome to the menu through the transfer record.
class SceneLoader : public engine::Component {
public:
    ONETHUMB_COMPONENT(SceneLoader)

    // Scene data: the application's single transfer record (see DataTransfer).
    DataTransfer* dataTransfer = nullptr;

    // Replaces the current scene with the named one at the start of the next frame.
    void Load(std::string_view sceneTag);
    // Leaves the level for "MainMenu" ("MainMenuTutorial" after the tutorial, until the
    // tutorial menu's play has been pressed). Unless the tutorial is being left, the menu is handed
    // the run's outcome once, when it has loaded and before its start steps.
    void ReturnToMenu();
    void UpdateData(const Reward& reward, bool levelSuccess);
    void UpdateCurrentLevel(int32_t levelNo);

private:
    // Runs in the menu scene; this loader has gone with the level scene by then, so the
    // handler carries the record itself instead of the loader.
    static void MenuSceneLoaded(DataTransfer* transfer, engine::Engine& engine,
                                engine::Scene& scene, engine::LoadSceneMode mode);
    // Null after a warning naming the missing wiring.
    DataTransfer* Transfer();
};

}  // namespace game
