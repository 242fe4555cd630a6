#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/services/data_transfer.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {
class FailPanel;
class GameManager;
class InGamePanel;
class JoystickHandler;
class ManagerProvider;
class SkillManager;
class SkillPanel;
class SuccessPanel;
class UIManager;
}  // namespace game

namespace runuitest {

constexpr float kFrame = 1.0f / 60.0f;

// Tile templates of the result panels.
inline constexpr const char* kItemTile = "TestItemTile";
inline constexpr const char* kGoldTile = "TestGoldTile";
inline constexpr const char* kScrollTile = "TestScrollTile";

// The parts of a result panel, the same for both kinds.
struct ResultParts {
    engine::GameObject* root = nullptr;
    engine::Image* background = nullptr;
    engine::Image* header = nullptr;
    engine::CanvasGroup* board = nullptr;
    engine::Button* nextButton = nullptr;
    engine::GameObject* itemPlace = nullptr;
};

// A level scene's run interface with the services it talks to: locator, game manager,
// scene loader, joystick handler, skill manager with its panel, a screen canvas holding the
// in-game panel and both result panels, and a fade cover. Pointers live as long as the
// engine.
struct RunUiScene {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::DataTransfer> transfer;

    game::ManagerProvider* provider = nullptr;
    game::GameManager* gameManager = nullptr;
    game::UIManager* ui = nullptr;
    game::JoystickHandler* joystick = nullptr;
    game::SkillManager* skills = nullptr;
    game::SkillPanel* skillPanel = nullptr;
    engine::GameObject* fade = nullptr;

    game::InGamePanel* inGame = nullptr;
    engine::Label* goldText = nullptr;
    engine::Label* levelText = nullptr;
    engine::Image* experienceFill = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Image* pauseIcon = nullptr;
    engine::Image* resumeIcon = nullptr;
    // The cover shown while paused, with its own resume button.
    engine::GameObject* pauseOverlay = nullptr;

    game::SuccessPanel* success = nullptr;
    ResultParts successParts;
    game::FailPanel* fail = nullptr;
    ResultParts failParts;

    void Run(float seconds);
    void RunFrames(int frames);
    // Seconds of game time that have passed.
    double Now() const;
};

struct RunUiOptions {
    int barSpeed = 1;
    // The experience bar's authored fill.
    float startFill = 0.0f;
};

RunUiScene BuildRunUiScene(const RunUiOptions& options = {});

}  // namespace runuitest
