/*
 * Keeps the reached and the selected level in step with the save file and starts the chosen
 * level's scene. The fields are a working copy: LoadData overwrites them from the file, and
 * methods that change them finish with SaveData. File access goes through the provider's save
 * manager, looked up anew for each load or save.
 */
#include "game/progress/level_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/progress/level_save_obj.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/progress_paths.h"
#include "game/progress/save_manager.h"
#include "game/services/scene_loader.h"

namespace game {

namespace {

SaveManager* Saves(engine::Engine& engine) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    return provider != nullptr ? provider->GetSaveManager() : nullptr;
}

}  // namespace

void LevelManager::Awake() {
    if (MenuManagerProvider* provider = MenuManagerProvider::Instance(GetEngine())) {
        sceneLoader = provider->GetSceneLoader();
    }
}

void LevelManager::Start() {
    LoadData();
    if (currentLevel == 0) {
        currentLevel = level;
    }
    SaveData();
}

// If no save manager is found or the record cannot be loaded, both levels fall back to 1 and that
// state is saved at once.
void LevelManager::LoadData() {
    LevelSaveObj record;
    bool exists = false;
    SaveManager* saves = Saves(GetEngine());
    if (saves != nullptr && saves->LoadInto(record, SavePath(GetEngine(), saveFileName), exists)) {
        level = record.level;
        currentLevel = record.currentLevel;
        return;
    }
    level = 1;
    currentLevel = 1;
    SaveData();
}

void LevelManager::SaveData() {
    if (SaveManager* saves = Saves(GetEngine())) {
        LevelSaveObj record(level, currentLevel);
        saves->SaveObject(record, SavePath(GetEngine(), saveFileName));
    }
}

int32_t LevelManager::GetMaxLevel() {
    LoadData();
    return level;
}

// Loading first bases the decision on the saved levels. With level 3 reached, winning level 3
// opens 4, while winning level 2 again changes nothing. Winning level 5 gives 6, which is cut back
// to 5.
void LevelManager::SetMaxLevel(bool isSuccess) {
    LoadData();
    if (isSuccess && currentLevel >= level) {
        ++level;
    }
    if (level > kLastLevel) {
        level = kLastLevel;
    }
    SaveData();
}

void LevelManager::StartLevel() {
    if (SceneLoader* loader = sceneLoader.Get()) {
        // A selection of 0 falls back to the reached level, so level 3 with nothing selected loads
        // "Level3".
        const int32_t chosen = currentLevel != 0 ? currentLevel : level;
        loader->UpdateCurrentLevel(chosen);
        loader->Load("Level" + std::to_string(chosen));
    } else {
        GetLog().Warning("Attach scene loader to Menu Manager Provider!!!!");
    }
    engine::Preferences& prefs = GetEngine().GetSystem<engine::StorageSystem>().Prefs();
    if (!prefs.HasKey("PlayBtn")) {
        prefs.SetString("PlayBtn", "");
    }
}

void LevelManager::SetLevelNo(int32_t levelNo) {
    if (levelNo < 0 || levelNo > kLastLevel) {
        // The file could not hold it: a later load would take the file for damaged.
        GetLog().Warning("There is no level " + std::to_string(levelNo) + " to select");
        return;
    }
    currentLevel = levelNo;
    SaveData();
}

// Not a plain getter: it replaces a selection of 0 with the reached level and writes the file on
// each call.
int32_t LevelManager::GetCurrentLevel() {
    if (currentLevel == 0) {
        currentLevel = level;
    }
    SaveData();
    return currentLevel;
}

void LevelManager::Describe(nlohmann::json& out) const {
    out["level"] = level;
    out["saveFileName"] = saveFileName;
    out["currentLevel"] = currentLevel;
}

}  // namespace game
