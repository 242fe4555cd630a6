#pragma once

namespace engine {
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace game {
class FailPanel;
class InGamePanel;
class SkillPanel;
class SuccessPanel;
class UIManager;
}  // namespace game

namespace content {

// What RunPanels::Build made. Pointers live as long as the scene.
struct RunCanvas {
    engine::GameObject* canvas = nullptr;
    game::InGamePanel* inGamePanel = nullptr;
    // Full screen, clear until the hero's health runs low.
    engine::Image* lowHealthVignette = nullptr;
    // Empty, full screen: the on-screen joystick goes here, over the in-game panel and under
    // the skill choice and the result panels.
    engine::GameObject* joystickLayer = nullptr;
    // Wire it into the skill manager; the in-game panel already shows it at a level-up.
    game::SkillPanel* skillPanel = nullptr;
    game::SuccessPanel* successPanel = nullptr;
    game::FailPanel* failPanel = nullptr;
    // Its own canvas over everything, inactive while playing.
    engine::GameObject* fadeCanvas = nullptr;
};

// The panels of a level scene, laid out for a portrait phone at the 1080 x 1920 reference:
// the in-game panel (gold counter, experience bar with the level, pause button, picture of
// the joystick), the skill choice, the success and failure panels with their reward tiles,
// and the full-screen fade cover of a gate passage.
class RunPanels {
public:
    // Reward tile templates of the result panels.
    static constexpr const char* kItemRewardTile = "ItemRewardTile";
    static constexpr const char* kGoldRewardTile = "GoldRewardTile";
    static constexpr const char* kWeaponScrollTile = "WeaponScrollRewardTile";
    static constexpr const char* kBeltScrollTile = "BeltScrollRewardTile";
    static constexpr const char* kHelmetScrollTile = "HelmetScrollRewardTile";
    static constexpr const char* kRingScrollTile = "RingScrollRewardTile";
    // A joystick canvas of its own should sort below the run canvas.
    static constexpr int kCanvasSortingOrder = 10;
    static constexpr int kFadeSortingOrder = 100;
    static constexpr int kBarSeconds = 1;
    static constexpr int kExperiencePerLevel = 10;

    // The reward tiles.
    static void Register(engine::Engine& engine);
    // Builds the run canvas and the fade cover as root objects of the scene being built. The
    // panels register with the scene's UI manager in their creation steps, so the scene needs
    // its locator; `uiManager`, when given, gets the fade cover.
    static RunCanvas Build(engine::Engine& engine, game::UIManager* uiManager);
};

}  // namespace content
