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

constexpr float kBulletRadius = 0.1f;  // units; the trigger
constexpr engine::Color kPistolGlow{1.0f, 0.93f, 0.45f, 1.0f};
constexpr engine::Color kEnemyGlow{1.0f, 0.35f, 0.30f, 1.0f};
// What the player sees is drawn a good deal larger than the trigger, inside a soft glow: the
// hero's shots are long bright arrows along their flight, the enemies' round orbs.
constexpr engine::Color kArrowShaft{1.0f, 0.98f, 0.80f, 1.0f};
constexpr engine::Color kArrowHalo{1.0f, 0.90f, 0.40f, 0.35f};
constexpr engine::Color kOrbCore{1.0f, 0.86f, 0.82f, 1.0f};
constexpr engine::Color kOrbHalo{1.0f, 0.22f, 0.18f, 0.38f};
constexpr engine::Color kFlash{1.0f, 0.80f, 0.35f, 1.0f};
// Every bullet of a few volleys in flight at once can end within the bursts' 0.7 s.
constexpr size_t kExplosionsKept = 48;

engine::ShapeRenderer* Look(engine::GameObject& root, const char* name, engine::ShapeKind kind,
                            const engine::Vec3& at, const engine::Vec3& size,
                            const engine::Color& color) {
    engine::GameObject* part = root.GetEngine().CreateObject(name, &root.GetTransform());
    part->GetTransform().SetLocalPosition(at);
    auto* shape = part->AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    // A light source would not cast one.
    shape->castShadows = false;
    return shape;
}

void BuildArrowLook(engine::GameObject& root) {
    // A capsule stands along y: laid along the flight (+z).
    engine::ShapeRenderer* halo = Look(root, "Halo", engine::ShapeKind::Capsule, engine::Vec3(0.0f),
                                       engine::Vec3(0.42f, 1.1f, 0.42f), kArrowHalo);
    halo->GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    Look(root, "Shaft", engine::ShapeKind::Box, engine::Vec3(0.0f, 0.0f, -0.1f),
         engine::Vec3(0.08f, 0.08f, 0.7f), kArrowShaft);
    engine::ShapeRenderer* head =
        Look(root, "Head", engine::ShapeKind::Box, engine::Vec3(0.0f, 0.0f, 0.28f),
             engine::Vec3(0.2f), kPistolGlow);
    head->GetTransform().SetLocalRotation(engine::Euler(0.0f, 45.0f, 0.0f));
}

void BuildOrbLook(engine::GameObject& root) {
    Look(root, "Halo", engine::ShapeKind::Sphere, engine::Vec3(0.0f), engine::Vec3(0.62f),
         kOrbHalo);
    Look(root, "Orb", engine::ShapeKind::Sphere, engine::Vec3(0.0f), engine::Vec3(0.34f),
         kEnemyGlow);
    Look(root, "Core", engine::ShapeKind::Sphere, engine::Vec3(0.0f), engine::Vec3(0.18f),
         kOrbCore);
}

void BuildBullet(engine::GameObject& root, bool arrow) {
    if (arrow) {
        BuildArrowLook(root);
    } else {
        BuildOrbLook(root);
    }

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
    BuildBullet(root, true);
    root.AddComponent<game::PistolProjectile>();
}

void ProjectileTemplates::BuildEnemyProjectile(engine::GameObject& root) {
    BuildBullet(root, false);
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
