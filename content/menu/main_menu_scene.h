#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// The menu: "MainMenu", and "MainMenuTutorial", the same menu with a hint for a first-time
// player. The level map is home; a reached level opens its detail, whose play spends energy
// and starts the level. The progress managers live here and keep the save files. When the
// game's data failed to load the menu shows that message instead, and nothing to start.
class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kTutorialName = "MainMenuTutorial";
    static constexpr const char* kTutorialCompletedKey = "TutorialCompleted";
    // What scripts and the bot tap: the level detail's play button, and the map's markers
    // (followed by the level number).
    static constexpr const char* kPlayButton = "PlayButton";
    static constexpr const char* kLevelButtonPrefix = "LevelButton";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene, bool tutorial);
};

}  // namespace content
