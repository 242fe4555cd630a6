#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/execution_order.h"

namespace engine {
class Log;
}

namespace game {

class CameraService;
class CharBase;
class GameManager;
class JoystickHandler;
class Level;
class SceneLoader;
class SkillManager;
class UIManager;
class WorldManager;

// The level scene's service locator: every behaviour of a run finds its partners here. The
// references are scene data; each getter warns and gives none when its reference is missing
// or its object has been destroyed.
class ManagerProvider : public engine::Component {
public:
    ONETHUMB_COMPONENT(ManagerProvider)

    // The live locator of the current level scene, or none.
    static ManagerProvider* Instance() { return instance; }
    // The same, with a warning when the scene has no locator.
    static ManagerProvider* Instance(engine::Log& log);

    engine::Ref<JoystickHandler> joystick;
    engine::Ref<CameraService> cameraService;
    engine::Ref<CharBase> mainCharacter;
    engine::Ref<WorldManager> worldManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<UIManager> uIManager;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<SkillManager> skillManager;
    // A TutorialLevel is not a Level and cannot be held here.
    engine::Ref<Level> currentLevel;

    JoystickHandler* GetJoystick();
    Level* GetLevel();
    CameraService* GetCameraService();
    CharBase* GetCharacter();
    WorldManager* GetWM();
    GameManager* GetGM();
    UIManager* GetUIM();
    SceneLoader* GetSceneLoader();
    SkillManager* GetSkillManager();

    int ExecutionOrder() const override { return execution_order::kServiceLocator; }
    void Awake() override;
    void OnDestroy() override;

private:
    // Cleared when the locator goes, so it never outlives its scene (or its engine).
    static ManagerProvider* instance;
};

}  // namespace game
