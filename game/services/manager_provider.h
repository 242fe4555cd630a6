#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/execution_order.h"

namespace engine {
class Engine;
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

    // The live locator of the engine's level scene; none, with a warning, when the scene has
    // no locator.
    static ManagerProvider* Instance(engine::Engine& engine);
    // The same without the warning, for code (and tests) that only looks.
    static ManagerProvider* Find(engine::Engine& engine);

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
};

}  // namespace game
