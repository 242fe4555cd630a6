#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

// The scene the game opens on when none is asked for. Until the tutorial menu's play has
// been pressed once ("TutorialCompleted" stored), a first launch opens the "Tutorial" level,
// whose way home leads to "MainMenuTutorial"; a player who finished the tutorial level but
// left before that play opens on "MainMenuTutorial". Afterwards the game opens on "MainMenu".
class LaunchScene {
public:
    static std::string Pick(engine::Engine& engine);
};

}  // namespace content
