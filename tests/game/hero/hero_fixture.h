#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "game/hero/enemy_list.h"
#include "game/run_ui/panel_base.h"
#include "game/services/data_transfer.h"
#include "game/services/reward.h"
#include "game/services/stats.h"

namespace engine {
class Animator;
class CharacterController;
class Joystick;
class UISystem;
}  // namespace engine

namespace game {
class CameraService;
class CharBattle;
class CharControl;
class ChildAttack;
class EnemyBase;
class InGamePanel;
class JoystickHandler;
class ManagerProvider;
class Pistol;
class ProjectileBase;
class ProjectileSpawner;
class TolmiChar;
class WorldManager;
}  // namespace game

namespace herotest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kGroundLayer = 6;
constexpr const char* kBullet = "HeroTestBullet";
constexpr const char* kHeroBar = "HeroTestBar";
constexpr const char* kDamageText = "HeroTestDamageText";
// The fixed stick's base: centre pixel and radius at the default 1080 x 1920 screen.
constexpr float kStickCentreX = 540.0f;
constexpr float kStickCentreY = 480.0f;
constexpr float kStickRadius = 150.0f;

// A result panel that counts how often it was opened.
class RecordingPanel : public game::PanelBase {
public:
    ONETHUMB_COMPONENT(RecordingPanel)
    void ShowPanel(const game::Reward&) override { ++shown; }
    int shown = 0;
};

struct SceneOptions {
    game::Stats stats{.attackDamage = 10.0f, .charachterHP = 100.0f, .characterDefense = 2.0f};
    engine::Vec3 heroStart{0.0f};
    bool floor = true;
};

// A level scene cut down to the hero: the run's services, a floor, a fixed joystick on a
// screen canvas, and a hero wired the way the content wires it (mover, trigger volume, body,
// movement, targeting, a pistol with a pool of test bullets, an animated model with the
// attack-event relay, bar and damage-text templates). Pointers are valid while the scene lives.
class HeroScene {
public:
    explicit HeroScene(const SceneOptions& options = {});
    ~HeroScene();

    engine::Engine& E() { return *engine; }
    void Run(int frames);
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::UISystem& Ui();

    // Presses the stick at its centre and drags it to the given input (each axis in -1..1).
    void Steer(const engine::Vec2& input);
    void Release();
    bool Steering() const { return steering; }

    // A target with a marker, on the enemy layer, listed in the hero's enemy list.
    game::EnemyBase* AddEnemy(const engine::Vec3& position);
    bool MarkerShown(const game::EnemyBase* enemy) const;

    // Projectiles of the hero's pool now in flight.
    std::vector<game::ProjectileBase*> Flying() const;
    int FlyingCount() const { return static_cast<int>(Flying().size()); }

    std::unique_ptr<engine::Engine> engine;
    game::DataTransfer transfer;
    game::ManagerProvider* provider = nullptr;
    game::WorldManager* world = nullptr;
    game::CameraService* camera = nullptr;
    game::JoystickHandler* handler = nullptr;
    engine::Joystick* stick = nullptr;
    engine::GameObject* directionCursor = nullptr;
    game::InGamePanel* inGamePanel = nullptr;
    engine::GameObject* dummyJoystick = nullptr;
    RecordingPanel* failPanel = nullptr;
    engine::GameObject* heroObject = nullptr;
    game::TolmiChar* hero = nullptr;
    game::CharControl* control = nullptr;
    game::CharBattle* battle = nullptr;
    engine::CharacterController* mover = nullptr;
    engine::Animator* animator = nullptr;
    game::ChildAttack* relay = nullptr;
    game::Pistol* pistol = nullptr;
    game::ProjectileSpawner* spawner = nullptr;
    engine::GameObject* groundCursor = nullptr;
    engine::GameObject* runParticle = nullptr;
    std::shared_ptr<game::EnemyList> enemies;

private:
    void Build(engine::Engine& e, const SceneOptions& options);
    bool steering = false;
};

// Degrees between two directions on the ground plane.
float GroundAngle(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace herotest
