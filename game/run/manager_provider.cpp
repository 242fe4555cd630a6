/*
 * Holds one static pointer to the live locator and resolves the scene's partners for callers.
 * Awake claims the pointer and OnDestroy releases it, so Instance gives null before the first and
 * after the second. The getters all go through one helper that turns a scene reference into a raw
 * pointer or logs a warning, so callers must test each result for null.
 */
#include "game/run/manager_provider.h"

#include <string_view>

#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run/camera_service.h"
#include "game/run/game_manager.h"
#include "game/run/level.h"
#include "game/run/scene_loader.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/skills/skill_manager.h"

namespace game {

ManagerProvider* ManagerProvider::instance = nullptr;

namespace {

// Nothing is cached: the reference is resolved anew on each call, so a partner destroyed in
// between gives null, and the warning repeats with each call that finds none.
template <typename T>
T* Resolve(const engine::Ref<T>& ref, engine::Log& log, std::string_view warning) {
    T* target = ref.Get();
    if (target == nullptr) {
        log.Warning(warning);
    }
    return target;
}

}  // namespace

ManagerProvider* ManagerProvider::Instance(engine::Log& log) {
    if (instance == nullptr) {
        log.Warning("There is no Manager Provider in the scene!!!!");
    }
    return instance;
}

void ManagerProvider::Awake() {
    // A second locator destroys its whole object, not just this component, and returns before it
    // can take the pointer from the first.
    if (instance != nullptr && instance != this) {
        GetEngine().Destroy(&GetGameObject());
        return;
    }
    instance = this;
}

void ManagerProvider::OnDestroy() {
    // The comparison keeps a rejected duplicate from clearing the pointer of the surviving
    // locator.
    if (instance == this) {
        instance = nullptr;
    }
}

JoystickHandler* ManagerProvider::GetJoystick() {
    return Resolve(joystick, GetLog(), "Attach joystick to Manager Provider!!!!");
}

Level* ManagerProvider::GetLevel() {
    return Resolve(currentLevel, GetLog(), "Attach level to Manager Provider!!!!");
}

CameraService* ManagerProvider::GetCameraService() {
    return Resolve(cameraService, GetLog(), "Attach camera service to Manager Provider!!!!");
}

CharBase* ManagerProvider::GetCharacter() {
    return Resolve(mainCharacter, GetLog(), "Attach character to Manager Provider!!!!");
}

WorldManager* ManagerProvider::GetWM() {
    return Resolve(worldManager, GetLog(), "Attach world manager to Manager Provider!!!!");
}

GameManager* ManagerProvider::GetGM() {
    return Resolve(gameManager, GetLog(), "Attach game manager to Manager Provider!!!!");
}

UIManager* ManagerProvider::GetUIM() {
    return Resolve(uIManager, GetLog(), "Attach UI manager to Manager Provider!!!!");
}

SceneLoader* ManagerProvider::GetSceneLoader() {
    return Resolve(sceneLoader, GetLog(), "Attach scene loader to Manager Provider!!!!");
}

SkillManager* ManagerProvider::GetSkillManager() {
    return Resolve(skillManager, GetLog(), "Attach skill manager to Manager Provider!!!!");
}

}  // namespace game
