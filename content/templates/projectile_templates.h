#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// The bullets of both sides and the hero bullet's impact flash. Each bullet is a small glowing
// sphere with a trigger sphere and a gravity-free rigid body; the layer comes from the shooter.
class ProjectileTemplates {
public:
    static constexpr const char* kPistolProjectile = "PistolProjectile";
    static constexpr const char* kEnemyProjectile = "EnemyProjectile";
    static constexpr const char* kBulletExplosion = "BulletExplosion";

    static void Register(engine::Engine& engine);

    static void BuildPistolProjectile(engine::GameObject& root);
    static void BuildEnemyProjectile(engine::GameObject& root);
    // Lives until the projectile that made it destroys it, 1 s later; the burst is over by then.
    static void BuildBulletExplosion(engine::GameObject& root);
};

}  // namespace content
