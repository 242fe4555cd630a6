#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/enemies/attacks/enemy_attack_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_control.h"
#include "game/run_ui/panel_base.h"
#include "game/services/data_transfer.h"
#include "game/services/reward.h"
#include "tests/game/shared/counting_behaviours.h"

namespace engine {
class Preferences;
}

namespace game {
class CameraService;
class CharBase;
class CharBattle;
class EnemyBase;
class GameManager;
class GateBase;
class InGamePanel;
class ItemRepo;
class JoystickHandler;
class LevelBase;
class ManagerProvider;
class RoomBase;
class SceneLoader;
class SkillManager;
class UIManager;
class WorldManager;
class EconomyManager;
class InventoryManager;
class LevelManager;
}  // namespace game

namespace runtest {

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(engine::Engine& e, int frames);

// A result panel that remembers what it was shown.
class RecordingPanel : public game::PanelBase {
public:
    ONETHUMB_COMPONENT(RecordingPanel)
    void ShowPanel(const game::Reward& reward) override {
        ++shown;
        lastReward = reward;
    }
    void HidePanel() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
    game::Reward lastReward;
};

// The hero's movement with the stick taken out of the loop: the test says whether the player
// steers.
class SteeredControl : public game::CharControl {
public:
    ONETHUMB_COMPONENT(SteeredControl)
    void Update() override {}
};

using gametest::CountingAttack;
using gametest::CountingMovement;

enum class RoomKind { Room, Coridor, Tutorial, Chest };
enum class GateKind { Gate, Final, Fence };

// A room template: enemies stand in a row 10 units in front of the room's origin, the gate
// 20 units in front, spawn points 5 units in front.
struct RoomRecipe {
    RoomKind kind = RoomKind::Room;
    GateKind gate = GateKind::Gate;
    int enemies = 0;
    int goldPerEnemy = 0;
    int expPerEnemy = 0;
    int spawnPoints = 0;
    engine::Preferences* preferences = nullptr;  // tutorial rooms
};

void RegisterRoomTemplate(engine::Engine& e, const std::string& name, const RoomRecipe& recipe);

struct LevelRecipe {
    bool tutorial = false;  // a TutorialLevel, which the locator cannot hold
    std::vector<std::string> tier1{};
    std::vector<std::string> tier2{};
    std::vector<std::string> tier3{};
    std::vector<std::string> boss{};
    int tier1Number = 0;
    int tier2Number = 0;
    int tier3Number = 0;
    game::ItemRepo* itemRepo = nullptr;
};

// A level scene as the content wires it. Pointers are valid while the scene lives.
struct LevelScene {
    game::ManagerProvider* provider = nullptr;
    game::GameManager* gameManager = nullptr;
    game::WorldManager* world = nullptr;
    game::SceneLoader* loader = nullptr;
    game::UIManager* ui = nullptr;
    game::SkillManager* skills = nullptr;
    game::JoystickHandler* joystick = nullptr;
    game::CameraService* camera = nullptr;
    game::CharBase* hero = nullptr;
    SteeredControl* control = nullptr;
    game::CharBattle* battle = nullptr;
    game::InGamePanel* inGamePanel = nullptr;
    RecordingPanel* failPanel = nullptr;
    RecordingPanel* successPanel = nullptr;
    engine::GameObject* fade = nullptr;
    game::LevelBase* level = nullptr;

    game::RoomBase* Room(int roomNo) const;
    game::GateBase* Gate(int roomNo) const;
    game::EnemyBase* Enemy(int roomNo, int index) const;
    // Kills every enemy of the room the way a dying enemy reports it.
    void ClearRoom(int roomNo) const;
    // Walks the hero into the room's gate and runs frames until the passage is over.
    void PassGate(engine::Engine& e, int roomNo) const;
};

// Builds the scene objects into the scene being built (call from a scene builder).
LevelScene BuildLevelScene(engine::Engine& e, game::DataTransfer& transfer,
                           const LevelRecipe& recipe);

struct MenuScene {
    game::LevelManager* levelManager = nullptr;
    game::EconomyManager* economy = nullptr;
    game::InventoryManager* inventory = nullptr;
};

// The menu's progress managers with their locator, wired like the real menu.
MenuScene BuildMenuScene(engine::Engine& e, game::DataTransfer& transfer,
                         game::ItemRepo* repo = nullptr);

// An engine whose log is captured and kept quiet.
std::unique_ptr<engine::Engine> MakeEngine();

}  // namespace runtest
