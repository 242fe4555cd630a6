#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/enemy_def.h"

namespace engine {
class AnimatorController;
class Engine;
class GameObject;
class Log;
class PhysicsWorld;
}  // namespace engine

namespace content {

// The enemies of the game, as EnemiesFile reads them from enemies.json: walkers with single and
// triple shots, a static turret with a sweeping gun, a teleporting beamer; plus their death and
// teleport effects.
//
// An enemy template's root stands at the enemy's feet on the "Enemy" layer and carries
// SoldierEnemy, its movement and attack behaviours and a character mover sized to the body;
// below it: "Body" (the shape whose colour flashes; the animator with a ChildAttack relay when
// `animatorOnChild`), "Visor" (shows the facing), "FirePoint" (with the projectile spawner),
// "AimedIndicator" (hidden), "HitFeedback" and "DeathHaptic" (feedback players).
class EnemyTemplates {
public:
    static constexpr const char* kWalkerSingleShot = "WalkerSingleShot";
    static constexpr const char* kWalkerTripleShot = "WalkerTripleShot";
    static constexpr const char* kTurretStatic = "TurretStatic";
    static constexpr const char* kBeamerSingleShot = "BeamerSingleShot";
    static constexpr const char* kDeathBurst = "EnemyDeathBurst";
    static constexpr const char* kTeleportEffect = "EnemyTeleportEffect";

    // Layer names the enemies rely on. When the project has not named them, Register names
    // these slots.
    static constexpr const char* kEnemyLayerName = "Enemy";
    static constexpr const char* kGroundLayerName = "Ground";
    static constexpr int kDefaultEnemyLayer = 9;
    static constexpr int kDefaultGroundLayer = 6;

    // A controller file of the data folder; none, with a warning, when it cannot be read.
    static std::shared_ptr<const engine::AnimatorController> LoadController(
        const std::string& fileName, engine::Log& log);
    // The controller as the data loader checked it; the file is read again (LoadController)
    // only when the data as a whole could not be loaded or does not hold it.
    static std::shared_ptr<const engine::AnimatorController> CheckedController(
        engine::Engine& engine, const std::string& fileName);

    // The shipped enemies and both effects.
    static void Register(engine::Engine& engine);
    static void Register(engine::Engine& engine, const std::vector<EnemyDef>& defs);
    static void RegisterEffects(engine::Engine& engine);
    // Makes sure the enemy and ground layers have names.
    static void EnsureLayers(engine::PhysicsWorld& physics);

    // Builds one enemy below `root` (a template factory's root).
    static void Build(engine::GameObject& root, const EnemyDef& def,
                      std::shared_ptr<const engine::AnimatorController> controller);
};

}  // namespace content
