/*
 * Chooses the opening scene from two stored keys, checking only that they exist, not their values;
 * the later milestone is tested first, so it wins when both are stored.
 */
#include "content/menu/launch_scene.h"

#include "content/menu/main_menu_scene.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/run/tutorial_room.h"

namespace content {

std::string LaunchScene::Pick(engine::Engine& engine) {
    const engine::Preferences& prefs = engine.GetSystem<engine::StorageSystem>().Prefs();
    if (prefs.HasKey(MainMenuScene::kTutorialCompletedKey)) {
        return MainMenuScene::kName;
    }
    if (prefs.HasKey(game::TutorialRoom::kTutorialPassedKey)) {
        return MainMenuScene::kTutorialName;
    }
    return "Tutorial";
}

}  // namespace content
