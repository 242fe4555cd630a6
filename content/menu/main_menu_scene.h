#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "MainMenu" until the real menu views exist: a title screen with the player's coins, energy
// and refill countdown, a play button that spends energy on the furthest level reached, and
// the tutorial. The progress managers live here and keep the save files. When the game's data
// failed to load it shows that message instead, and nothing to start.
class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kPlayButton = "PlayButton";
    static constexpr const char* kTutorialButton = "TutorialButton";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace content
