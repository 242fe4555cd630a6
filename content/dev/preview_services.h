#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class CameraService;
class CharBase;
class DataTransfer;
class GameManager;
class JoystickHandler;
class SceneLoader;
class SkillManager;
class UIManager;
}  // namespace game

namespace content {

// The run's machinery the preview scenes play with, without a level or a menu around them:
// the hero's totals in the scene's own transfer record, the on-screen stick, the services and
// the ManagerProvider that hands them out.
class PreviewServices {
public:
    // The floating stick and the panel's resting picture of it, points.
    struct Stick {
        float lift;      // the stick zone's centre above the bottom edge; the zone is twice as tall
        float baseSize;  // the base, the direction cursor and the resting picture
        float handleSize;
        float restingAlpha;  // of the resting picture
    };

    // The managers of the panel previews, on one "Services" object.
    struct PanelManagers {
        game::SceneLoader* loader = nullptr;
        game::GameManager* gameManager = nullptr;
        game::UIManager* ui = nullptr;
    };

    // The equipment totals as the menu would hand them over.
    static void SetHeroTotals(game::DataTransfer& transfer, float damage, float health);
    // The numbers the world manager's set-up would give the hero from them.
    static void GiveHeroTotals(game::CharBase& hero, const game::DataTransfer& transfer);

    // For the scenes the hero plays in: "Canvas" with the "InGamePanel" and the floating
    // "Joystick", then "Services" with the game, world, scene and UI managers and the
    // "ManagerProvider".
    static void BuildPlay(engine::Engine& e, game::DataTransfer& transfer, game::CharBase* hero,
                          game::CameraService* camera, const Stick& stick);
    // The "Services" and "ManagerProvider" part of BuildPlay, for a stick built elsewhere.
    static void BuildPlayServices(engine::Engine& e, game::DataTransfer& transfer,
                                  game::CharBase* hero, game::CameraService* camera,
                                  game::JoystickHandler* joystick);

    // For the panel previews, in the order their scenes need them: "Services", "SkillManager"
    // with the shipped skill list, and the "ManagerProvider".
    static PanelManagers BuildPanelManagers(engine::Engine& e, game::DataTransfer& transfer);
    static game::SkillManager* BuildSkillManager(engine::Engine& e);
    static void BuildPanelProvider(engine::Engine& e, const PanelManagers& managers,
                                   game::JoystickHandler* joystick, game::CharBase* hero,
                                   game::SkillManager* skills);
};

}  // namespace content
