#include "content/templates/projectile_templates.h"

#include "content/templates/effect_builder.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/projectiles/enemy_projectile.h"
#include "game/projectiles/pistol_projectile.h"

namespace content {

namespace {

constexpr float kBulletRadius = 0.1f;  // units; the trigger and the drawn ball
constexpr engine::Color kPistolGlow{1.0f, 0.93f, 0.45f, 1.0f};
constexpr engine::Color kEnemyGlow{1.0f, 0.35f, 0.30f, 1.0f};
constexpr engine::Color kFlash{1.0f, 0.80f, 0.35f, 1.0f};
// Every bullet of a few volleys in flight at once can end within the bursts' 0.7 s.
constexpr size_t kExplosionsKept = 48;

void BuildBullet(engine::GameObject& root, const engine::Color& glow) {
    auto* shape = root.AddComponent<engine::ShapeRenderer>();
    shape->shape = engine::ShapeKind::Sphere;
    shape->size = engine::Vec3(2.0f * kBulletRadius);
    shape->color = glow;
    // A light source would not cast one.
    shape->castShadows = false;

    auto* collider = root.AddComponent<engine::SphereCollider>();
    collider->radius = kBulletRadius;
    collider->SetTrigger(true);

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = false;
}

}  // namespace

void ProjectileTemplates::Register(engine::Engine& engine) {
    engine.Templates().Register(kPistolProjectile, &BuildPistolProjectile);
    engine.Templates().Register(kEnemyProjectile, &BuildEnemyProjectile);
    engine.Templates().Register(kBulletExplosion, &BuildBulletExplosion);
    // A spark burst at every impact: its particles restart whenever it is enabled again.
    engine.RecycleTemplate(kBulletExplosion, kExplosionsKept);
}

void ProjectileTemplates::BuildPistolProjectile(engine::GameObject& root) {
    BuildBullet(root, kPistolGlow);
    root.AddComponent<game::PistolProjectile>();
}

void ProjectileTemplates::BuildEnemyProjectile(engine::GameObject& root) {
    BuildBullet(root, kEnemyGlow);
    root.AddComponent<game::EnemyProjectile>();
}

void ProjectileTemplates::BuildBulletExplosion(engine::GameObject& root) {
    // One burst whose sparks are gone within 0.1 + 0.6 s, before the clone is destroyed.
    EffectBuilder::AddParticles(root, {.duration = 0.1f,
                                       .looping = false,
                                       .playOnAwake = true,
                                       .startLifetime = 0.6f,
                                       .startSpeed = 3.0f,
                                       .startSize = 0.12f,
                                       .startColor = kFlash,
                                       .fadeOut = true,
                                       .burstCount = 14,
                                       .rateOverTime = 0.0f,
                                       .gravityModifier = 0.3f,
                                       .shape = engine::EmitShape::Sphere,
                                       .shapeRadius = 0.05f,
                                       .maxParticles = 16,
                                       .stopAction = engine::StopAction::None});
}

}  // namespace content
