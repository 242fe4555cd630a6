/*
 * Turns enemy definitions into named engine templates and puts together an enemy's objects when
 * its template is built. Register takes the definitions from the loaded game data or from the
 * enemies file, names the layers, registers the two effects, then registers one factory per
 * definition. That factory holds its own definition and a shared animator controller and passes
 * both to Build. Build works in a fixed order because later steps need earlier results: the attack
 * needs the fire point and spawner, the animation relay needs the attack, and the soldier needs
 * the body and markers.
 */
#include "content/templates/enemy_templates.h"
#include "content/kit/data_loader.h"

#include <map>
#include <optional>
#include <utility>

#include "content/kit/enemies_file.h"
#include "content/kit/game_assets.h"
#include "content/kit/palette.h"
#include "content/templates/effect_builder.h"
#include "content/templates/enemy_builder.h"
#include "content/templates/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/file_store.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/enemies/attacks/single_projectile.h"
#include "game/enemies/attacks/triple_projectile.h"
#include "game/enemies/attacks/turret_projectile.h"
#include "game/enemies/movement/beam.h"
#include "game/enemies/movement/static.h"
#include "game/projectiles/projectile_spawner.h"

namespace content {

namespace {

constexpr engine::Color kDeathSparks{1.0f, 0.55f, 0.30f, 1.0f};
constexpr engine::Color kTeleportSparks{0.70f, 0.50f, 1.0f, 1.0f};
// The fire point stands this far in front of the body, at this share of its height.
constexpr float kMuzzleGap = 0.25f;
constexpr float kMuzzleHeight = 0.6f;

// The parent is given at creation, so the position set afterwards is measured from the parent and
// not from the world origin. Build relies on this when it hangs parts on the body instead of the
// root.
engine::GameObject* Child(engine::GameObject& parent, std::string name,
                          const engine::Vec3& localPosition) {
    engine::GameObject* child =
        parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::ShapeRenderer* AddShape(engine::GameObject& object, engine::ShapeKind kind,
                                const engine::Vec3& size, const engine::Color& color) {
    auto* shape = object.AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    return shape;
}

// Picks the attack by its text in the definition. Text that matches neither name, an empty one
// included, gives the single shot without a warning. The result is returned as the base type so
// that Build can hand it to the animation relay whichever attack was chosen.
game::EnemyAttackBase* AddAttack(engine::GameObject& root, const EnemyDef& def,
                                 game::ProjectileSpawner* spawner, engine::GameObject* muzzle) {
    if (def.attack == "TripleProjectile") {
        auto* attack = root.AddComponent<game::TripleProjectile>();
        attack->projectileSpawner = spawner;
        attack->firePoint = muzzle;
        return attack;
    }
    if (def.attack == "TurretProjectile") {
        auto* attack = root.AddComponent<game::TurretProjectile>();
        attack->projectileSpawner = spawner;
        attack->firePoint = muzzle;
        // The two sweep values are read in this branch alone; for other attacks they have no
        // effect.
        attack->angleDiff = def.angleDiff;
        attack->timeDiff = def.timeDiff;
        return attack;
    }
    auto* attack = root.AddComponent<game::SingleProjectile>();
    attack->projectileSpawner = spawner;
    attack->firePoint = muzzle;
    return attack;
}

// Works like AddAttack: unmatched text falls through to walking, and the speed and distance of the
// definition count only there.
void AddMovement(engine::GameObject& root, const EnemyDef& def) {
    if (def.movement == "Static") {
        root.AddComponent<game::Static>();
        return;
    }
    if (def.movement == "Beam") {
        auto* beam = root.AddComponent<game::Beam>();
        // The beamer gets a template name, not an object, so RegisterEffects must have registered
        // that name before it is looked up.
        beam->teleportEffectTemplate = EnemyTemplates::kTeleportEffect;
        return;
    }
    EnemyBuilder::AddWalking(root, def.moveSpeed, def.moveDistance);
}

void BuildDeathBurst(engine::GameObject& root) {
    // Cloned at every death.
    EffectBuilder::AddSelfRemovingBurst(root, {.startLifetime = 0.7f,
                                               .startSpeed = 4.0f,
                                               .startSize = 0.25f,
                                               .startColor = kDeathSparks,
                                               .count = 24,
                                               .gravityModifier = 0.4f,
                                               .shapeRadius = 0.3f});
}

// It stays silent until played, and the stop action leaves the object in place for the next play.
// One play emits 20 sparks at once and about 30 * 0.3 = 9 more, roughly 29, which fits under the
// cap of 40.
void BuildTeleportEffect(engine::GameObject& root) {
    // Reused by its beamer, which plays it at each dive and each reappearance.
    EffectBuilder::AddParticles(root, {.duration = 0.3f,
                                       .looping = false,
                                       .playOnAwake = false,
                                       .startLifetime = 0.8f,
                                       .startSpeed = 2.5f,
                                       .startSize = 0.18f,
                                       .startColor = kTeleportSparks,
                                       .burstCount = 20,
                                       .rateOverTime = 30.0f,
                                       .shape = engine::EmitShape::Cone,
                                       .shapeAngle = 20.0f,
                                       .shapeRadius = 0.4f,
                                       .maxParticles = 40,
                                       .stopAction = engine::StopAction::None});
}

}  // namespace

// Both an unreadable file and text that does not parse end in a logged warning and null. Callers
// must therefore take null as a normal result; Build passes it on to the animator as it is.
std::shared_ptr<const engine::AnimatorController> EnemyTemplates::LoadController(
    const std::string& fileName, engine::Log& log) {
    const std::string path = DataLoader::DefaultDir() + "/" + fileName;
    std::optional<std::string> text = engine::FileStore::ReadText(path);
    if (!text) {
        log.Warning(fileName + ": cannot be read at '" + path + "'; the enemy stands unanimated");
        return nullptr;
    }
    engine::AnimatorControllerResult result =
        engine::AnimatorControllerLoader::FromText(*text, fileName);
    if (!result) {
        log.Warning(result.error);
        return nullptr;
    }
    return result.controller;
}

std::shared_ptr<const engine::AnimatorController> EnemyTemplates::CheckedController(
    engine::Engine& engine, const std::string& fileName) {
    const GameAssets& assets = GameAssets::Of(engine);
    if (assets.Loaded()) {
        // A null from the loaded data means the file is not in it, and control drops to the read
        // from disk below, which may also give null.
        if (auto controller = assets.Data().FindAnimator(fileName)) {
            return controller;
        }
    }
    return LoadController(fileName, engine.GetLog());
}

// A negative index means that no layer has the name yet. A project that already calls slot 12
// "Enemy" keeps it and slot 9 is left alone. Repeated calls change nothing once both names exist,
// so Register and Build can each call this.
void EnemyTemplates::EnsureLayers(engine::PhysicsWorld& physics) {
    if (physics.NameToLayer(kEnemyLayerName) < 0) {
        physics.SetLayerName(kDefaultEnemyLayer, kEnemyLayerName);
    }
    if (physics.NameToLayer(kGroundLayerName) < 0) {
        physics.SetLayerName(kDefaultGroundLayer, kGroundLayerName);
    }
}

void EnemyTemplates::RegisterEffects(engine::Engine& engine) {
    engine.Templates().Register(kDeathBurst, &BuildDeathBurst);
    engine.Templates().Register(kTeleportEffect, &BuildTeleportEffect);
}

void EnemyTemplates::Register(engine::Engine& engine) {
    // The enemies as the loader read and checked them; the file is read again only when the
    // data as a whole could not be loaded.
    const GameAssets& assets = GameAssets::Of(engine);
    if (assets.Loaded()) {
        Register(engine, assets.Data().enemies);
        return;
    }
    Register(engine, EnemiesFile::LoadDefault(engine.GetLog()));
}

void EnemyTemplates::Register(engine::Engine& engine, const std::vector<EnemyDef>& defs) {
    EnsureLayers(engine.GetSystem<engine::PhysicsWorld>());
    RegisterEffects(engine);
    // Enemies sharing a controller file share the controller.
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> loaded;
    for (const EnemyDef& def : defs) {
        // Stays null for a definition that names no animator file; no load is tried and nothing is
        // logged.
        std::shared_ptr<const engine::AnimatorController> controller;
        if (!def.animator.empty()) {
            auto it = loaded.find(def.animator);
            if (it == loaded.end()) {
                // A failed load is stored too, as null. Three enemies naming the same broken file
                // thus cause one read and one warning, not three.
                it = loaded.emplace(def.animator, CheckedController(engine, def.animator)).first;
            }
            controller = it->second;
        }
        // The definition and the controller pointer are captured by copy because the factory
        // outlives this call: the vector may be a temporary from LoadDefault, and the map is gone
        // on return. Capturing by reference would leave the factory with dangling data.
        engine.Templates().Register(def.name, [def, controller](engine::GameObject& root) {
            Build(root, def, controller);
        });
    }
}

void EnemyTemplates::Build(engine::GameObject& root, const EnemyDef& def,
                           std::shared_ptr<const engine::AnimatorController> controller) {
    // Build can be called without Register, so the layer names are made sure of here as well.
    EnsureLayers(root.GetEngine().GetSystem<engine::PhysicsWorld>());
    // The width alone sets the mover's radius. A size of 1 wide and 2 high gives radius 0.5 and
    // height 2, the numbers used in the examples below.
    const float radius = 0.5f * def.size.x;
    const float height = def.size.y;

    EnemyBuilder::AddMover(root, radius, height);

    // The root is at the feet, so the body's centre is raised by half the height, to 1.0, and its
    // underside rests at 0.
    engine::GameObject* body = Child(root, "Body", engine::Vec3(0.0f, 0.5f * height, 0.0f));
    AddShape(*body, def.shape, def.size, def.color);
    // Hangs on the body, so its height counts from the body's centre: 0.25 * 2 = 0.5 above it, or
    // 1.5 above the feet. The depth equals the radius, which puts it on the front surface.
    engine::GameObject* visor = Child(*body, "Visor", engine::Vec3(0.0f, 0.25f * height, radius));
    AddShape(*visor, engine::ShapeKind::Box, engine::Vec3(0.8f * radius, 0.12f * height, 0.12f),
             palette::kVisor);
    // Two dark spikes on top: whatever its colour, no enemy has the hero's round head and hood.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* spike =
            Child(*body, "Spike", engine::Vec3(side * 0.5f * radius, 0.5f * height, 0.0f));
        // The angle takes its sign from the side, so the two spikes tilt 24 degrees in opposite
        // directions as mirror images.
        spike->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, -side * 24.0f));
        AddShape(*spike, engine::ShapeKind::Box, engine::Vec3(0.14f, 0.3f + 0.35f * radius, 0.14f),
                 palette::kVisor)
            ->castShadows = false;
    }

    // A child of the root, not of the body, so its height counts from the feet: 0.6 * 2 = 1.2. Its
    // depth is 0.5 + 0.25 = 0.75, which starts shots clear of the mover's radius.
    engine::GameObject* muzzle =
        Child(root, "FirePoint", engine::Vec3(0.0f, kMuzzleHeight * height, radius + kMuzzleGap));
    auto* spawner = muzzle->AddComponent<game::ProjectileSpawner>();
    spawner->projectileTemplate = ProjectileTemplates::kEnemyProjectile;

    const EnemyBuilder::Markers markers = EnemyBuilder::AddMarkers(root, *body, radius);

    game::EnemyAttackBase* attack = AddAttack(root, def, spawner, muzzle);
    AddMovement(root, def);

    // With the animator on the body, the attack on the root is on another object, so the body also
    // gets a relay that points to it. With the animator on the root, both share one object and no
    // relay is added.
    engine::GameObject& animated = def.animatorOnChild ? *body : root;
    animated.AddComponent<engine::Animator>(std::move(controller));
    if (def.animatorOnChild) {
        body->AddComponent<game::ChildAttack>()->parentEnemyAttackScript = attack;
    }

    // The five numbers are matched by position, so their order here must follow the order of the
    // fields they fill.
    EnemyBuilder::AddSoldier(
        root, {def.maxHealth, def.damage, def.gold, def.exp, def.collisionDamage}, *body, markers);
    EnemyBuilder::PutOnEnemyLayer(root);
}

}  // namespace content
