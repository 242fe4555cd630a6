#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/services/data_transfer.h"
#include "game/skills/upgade_name_pair.h"

namespace engine {
class Animator;
class Image;
class Label;
class ManualClock;
}  // namespace engine

namespace game {
class CharBase;
class CharBattle;
class CharHBar;
class InGamePanel;
class JoystickHandler;
class ManagerProvider;
class Pistol;
class SkillButton;
class SkillManager;
class SkillPanel;
}  // namespace game

namespace skilltest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kButtonTemplate = "TestSkillButton";

// The seven skills of a level, one per upgrade, each `count` times; the pictures are
// "pic_" and the name.
std::vector<game::UpgadeNamePair> SevenSkills(int count);

struct SceneRecipe {
    std::vector<game::UpgadeNamePair> skills = SevenSkills(3);
    int sceneSkillNumber = 3;
    float heroDamage = 10.0f;
    float heroMaxHealth = 100.0f;
    float attackSpeed = 1.0f;
};

// A run's level-up wiring on a portrait screen canvas: locator, hero with pistol, animator and
// health bar, joystick handler over a floating stick in the lower half, the in-game panel with
// its experience bar (instant bar animations), the skill manager and its hidden panel.
// The start steps have run when it is returned.
struct SkillScene {
    std::unique_ptr<game::DataTransfer> transfer;
    std::unique_ptr<engine::Engine> engine;
    engine::ManualClock* clock = nullptr;
    game::ManagerProvider* provider = nullptr;
    game::CharBase* hero = nullptr;
    game::CharBattle* battle = nullptr;
    game::Pistol* pistol = nullptr;
    engine::Animator* animator = nullptr;
    game::CharHBar* healthBar = nullptr;
    engine::Image* healthFill = nullptr;
    engine::Label* healthCount = nullptr;
    game::JoystickHandler* joystick = nullptr;
    game::InGamePanel* inGamePanel = nullptr;
    game::SkillManager* skills = nullptr;
    game::SkillPanel* panel = nullptr;

    void RunFrames(int frames);
    void SetMillisecond(int millisecond);
    // The live buttons on the panel, in sibling order.
    std::vector<game::SkillButton*> Buttons() const;
    std::vector<std::string> OfferedNames() const;
    // Runs a draw and returns its names, leaving the panel empty and hidden again.
    std::vector<std::string> DrawAndDiscard();
    // A level-up as the in-game panel raises it: the joystick goes, the draw, the panel shows.
    void LevelUp();
    // Clicks the button through the UI, as a finger would.
    bool Click(game::SkillButton& button);
};

SkillScene BuildSkillScene(const SceneRecipe& recipe = {});

}  // namespace skilltest
