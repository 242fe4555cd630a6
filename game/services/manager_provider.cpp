/*
 * Keeps one locator per engine in the engine's instance registry and hands out the scene's
 * partners through it. Awake claims the slot and OnDestroy gives it up; in between, callers reach
 * the locator through Instance or Find and then ask a getter for a partner. The getters share one
 * helper that turns a reference into a pointer or a warning.
 */
#include "game/services/manager_provider.h"

#include <string_view>

#include "engine/core/engine.h"

namespace game {

namespace {

// Warns on each failed call, not just the first, and still returns null, so callers have to check
// the result.
template <typename T>
T* Resolve(const engine::Ref<T>& ref, engine::Log& log, std::string_view warning) {
    T* target = ref.Get();
    if (target == nullptr) {
        log.Warning(warning);
    }
    return target;
}

}  // namespace

ManagerProvider* ManagerProvider::Instance(engine::Engine& engine) {
    ManagerProvider* provider = Find(engine);
    if (provider == nullptr) {
        engine.GetLog().Warning("There is no Manager Provider in the scene!!!!");
    }
    return provider;
}

ManagerProvider* ManagerProvider::Find(engine::Engine& engine) {
    return engine.Instances().Get<ManagerProvider>();
}

void ManagerProvider::Awake() {
    engine::Engine& engine = GetEngine();
    ManagerProvider* current = Find(engine);
    // The first locator to wake keeps the slot. A later one destroys its whole game object, not
    // just this component, and returns before it could overwrite the registration.
    if (current != nullptr && current != this) {
        engine.Destroy(&GetGameObject());
        return;
    }
    // Held by handle, so the slot empties when the locator goes and never outlives its scene.
    engine.Instances().Set<ManagerProvider>(this);
}

void ManagerProvider::OnDestroy() {
    // Passes itself along because the slot may belong to another locator, as it does when a
    // duplicate goes.
    GetEngine().Instances().Clear<ManagerProvider>(this);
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
