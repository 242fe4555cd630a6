#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "MainMenu" until the real menu exists: a title screen that says the menu is still being
// built and offers the first level and the tutorial. When the game's data failed to load it
// shows that message instead, and nothing to start.
class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kPlayButton = "PlayLevel1Button";
    static constexpr const char* kTutorialButton = "TutorialButton";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace content
