#include "content/templates/area_attack_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/color.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/attacks/flyer_attack.h"
#include "game/enemies/attacks/mage_attack.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/enemies/attacks/red_laser_beam.h"
#include "game/enemies/attacks/red_warning_beam.h"
#include "game/enemies/attacks/shaman_artillery.h"
#include "game/enemies/attacks/shaman_attack.h"
#include "game/enemies/attacks/wretched_attack.h"
#include "game/enemies/movement/static.h"
#include "game/enemies/movement/walking.h"
#include "game/enemies/soldier_enemy.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;
using Controller = std::shared_ptr<const engine::AnimatorController>;

// What every enemy of this family is made of, besides its looks and its attack.
struct EnemyStatsDef {
    float maxHealth;        // health points, also the starting health
    float damage;           // what the attack deals (the flyer: per frame of laser contact)
    int gold;               // kill reward
    int exp;                // kill reward
    float collisionDamage;  // per body contact with the hero
    float radius;           // mover, units
    float height;           // mover, units
};

// A walker counts as arrived within radius + skin + 0.5 of a point raised by the mover's centre,
// so the walkers keep their centre below that reach.
constexpr EnemyStatsDef kFlyerStats{40.0f, 0.25f, 6, 4, 0.0f, 0.5f, 2.0f};
constexpr EnemyStatsDef kWretchedStats{50.0f, 12.0f, 6, 4, 6.0f, 0.5f, 1.2f};
constexpr EnemyStatsDef kMageStats{45.0f, 15.0f, 7, 5, 0.0f, 0.45f, 2.0f};
constexpr EnemyStatsDef kShamanStats{55.0f, 14.0f, 8, 5, 0.0f, 0.55f, 1.7f};

constexpr float kSkinWidth = 0.08f;

// Flyer: the burst lasts 0.6 s, so a full burst on the hero deals 36 frames x 0.25.
constexpr float kYellowLaserSeconds = 0.6f;
constexpr float kYellowLaserSpeed = 28.0f;     // units per second: the beam's dots
constexpr float kYellowLaserLifetime = 0.45f;  // seconds: the beam reaches about 12.6 units
// Wretched: the line grows for 0.5 s (about 7.5 units) and the dash lasts as long.
constexpr float kWretchedMaxRange = 0.5f;
// Mage: the blast can hurt from 1.1 s to 1.8 s after the attack event.
constexpr float kMageParticleLifeTime = 1.8f;
constexpr float kMageAreaRadius = 1.6f;
// Shaman shell.
constexpr float kShellRadius = 0.22f;
constexpr float kImpactMarkerRadius = 0.9f;

constexpr Color kVisor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr Color kIndicator{1.0f, 0.86f, 0.25f, 0.85f};
constexpr Color kEyeRed{1.0f, 0.22f, 0.18f, 1.0f};
constexpr Color kFlyerBody{0.74f, 0.84f, 0.30f, 1.0f};
constexpr Color kFlyerWing{0.90f, 0.95f, 0.70f, 0.85f};
constexpr Color kRedLine{1.0f, 0.12f, 0.12f, 0.85f};
constexpr Color kYellowLaser{1.0f, 0.93f, 0.30f, 1.0f};
constexpr Color kWretchedBody{0.40f, 0.22f, 0.48f, 1.0f};
constexpr Color kWretchedHead{0.30f, 0.16f, 0.36f, 1.0f};
constexpr Color kBone{0.92f, 0.88f, 0.78f, 1.0f};
constexpr Color kWarningStart{1.0f, 0.25f, 0.10f, 0.75f};
constexpr Color kWarningEnd{1.0f, 0.25f, 0.10f, 0.30f};
constexpr Color kMageRobe{0.24f, 0.34f, 0.86f, 1.0f};
constexpr Color kMageHat{0.14f, 0.18f, 0.50f, 1.0f};
constexpr Color kSkin{0.92f, 0.80f, 0.68f, 1.0f};
constexpr Color kMageOrb{0.45f, 0.95f, 1.0f, 1.0f};
constexpr Color kAreaMark{0.62f, 0.22f, 0.92f, 0.30f};
constexpr Color kAreaCore{0.62f, 0.22f, 0.92f, 0.45f};
constexpr Color kAreaSparks{0.80f, 0.55f, 1.0f, 1.0f};
constexpr Color kBlastDisc{0.75f, 0.95f, 1.0f, 0.55f};
constexpr Color kDiamonds{0.70f, 0.95f, 1.0f, 1.0f};
constexpr Color kShamanBody{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kStaff{0.42f, 0.28f, 0.16f, 1.0f};
constexpr Color kFlame{1.0f, 0.55f, 0.18f, 1.0f};
constexpr Color kSmoke{0.55f, 0.50f, 0.45f, 0.8f};
constexpr Color kImpactMark{0.95f, 0.25f, 0.20f, 0.40f};
constexpr Color kImpactCore{0.95f, 0.25f, 0.20f, 0.65f};
constexpr Color kExplosion{1.0f, 0.60f, 0.25f, 1.0f};

GameObject* Child(GameObject& parent, std::string name, const Vec3& localPosition) {
    GameObject* child = parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::ShapeRenderer* AddShape(GameObject& object, ShapeKind kind, const Vec3& size,
                                const Color& color, bool shadows = true) {
    auto* shape = object.AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    shape->castShadows = shadows;
    return shape;
}

// A flat disc lying on the ground.
void Disc(GameObject& parent, const char* name, float radius, float y, const Color& color) {
    GameObject* disc = Child(parent, name, Vec3(0.0f, y, 0.0f));
    AddShape(*disc, ShapeKind::Cylinder, Vec3(2.0f * radius, 0.02f, 2.0f * radius), color, false);
}

// Emitters whose cone points up: forward (+z) turned onto +y.
GameObject* UpwardEmitter(GameObject& parent, const char* name, const Vec3& localPosition) {
    GameObject* emitter = Child(parent, name, localPosition);
    emitter->GetTransform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    return emitter;
}

// The parts every enemy here shares: mover, the flashing body, indicator, feedback players,
// the animator and the core with its stats. Looks and behaviours are added by the caller.
struct EnemyParts {
    GameObject* body = nullptr;
};

EnemyParts BuildCore(GameObject& root, const EnemyStatsDef& def, const Vec3& bodyPosition,
                     ShapeKind bodyShape, const Vec3& bodySize, const Color& bodyColor) {
    auto* mover = root.AddComponent<engine::CharacterController>(
        def.radius, def.height, Vec3(0.0f, 0.5f * def.height, 0.0f));
    mover->skinWidth = kSkinWidth;

    EnemyParts parts;
    parts.body = Child(root, "Body", bodyPosition);
    AddShape(*parts.body, bodyShape, bodySize, bodyColor);

    GameObject* indicator = Child(root, "AimedIndicator", Vec3(0.0f, 0.02f, 0.0f));
    AddShape(*indicator, ShapeKind::Quad, Vec3(3.0f * def.radius, 1.0f, 3.0f * def.radius),
             kIndicator, false);
    indicator->SetActive(false);

    GameObject* hitFeedback = Child(root, "HitFeedback", Vec3(0.0f));
    hitFeedback->AddComponent<engine::FeedbackPlayer>()->feedbacks = {
        engine::ScalePunch{.target = parts.body, .amount = 0.15f, .duration = 0.15f}};
    GameObject* deathHaptic = Child(root, "DeathHaptic", Vec3(0.0f));
    deathHaptic->AddComponent<engine::FeedbackPlayer>()->feedbacks = {
        engine::Haptic{.strength = 0.8f, .duration = 0.15f},
        engine::CameraShake{.amplitude = 0.15f, .duration = 0.2f}};

    auto* enemy = root.AddComponent<game::SoldierEnemy>();
    enemy->enemyStats = game::EnemyStats{
        .currentHealth = def.maxHealth, .maxHealth = def.maxHealth, .damage = def.damage};
    enemy->killReward.gold = def.gold;
    enemy->killReward.exp = def.exp;
    enemy->enemyCollisionDamage = def.collisionDamage;
    enemy->deathBomb = EnemyTemplates::kDeathBurst;
    enemy->healthBarObj = kEnemyHealthBarTemplate;
    enemy->floatingTextCanvas = kFloatingTextTemplate;
    enemy->aimedIndicator = indicator;
    enemy->FeedbackObject = hitFeedback;
    enemy->hapticFeedbackObject = deathHaptic;
    enemy->enemyMaterialObject = parts.body;
    return parts;
}

// Behaviours and the animator come after the looks so that the body is found first; the
// layer goes on last, over every child.
void FinishEnemy(GameObject& root, Controller controller) {
    root.AddComponent<engine::Animator>(std::move(controller));
    engine::PhysicsWorld& physics = root.GetEngine().GetSystem<engine::PhysicsWorld>();
    root.SetLayerRecursively(physics.NameToLayer(EnemyTemplates::kEnemyLayerName));
}

game::Walking* AddWalking(GameObject& root, float moveSpeed, float moveDistance) {
    engine::PhysicsWorld& physics = root.GetEngine().GetSystem<engine::PhysicsWorld>();
    auto* walking = root.AddComponent<game::Walking>();
    walking->moveSpeed = moveSpeed;
    walking->moveDistance = moveDistance;
    walking->ground = physics.GetMask({EnemyTemplates::kGroundLayerName});
    return walking;
}

game::Static* AddStatic(GameObject& root, float minFollow, float maxFollow) {
    auto* standing = root.AddComponent<game::Static>();
    standing->minFollowDuration = minFollow;
    standing->maxFollowDuration = maxFollow;
    return standing;
}

void BuildFlyer(GameObject& root, Controller controller) {
    const EnemyStatsDef& def = kFlyerStats;
    const float hover = 1.15f;
    EnemyParts parts =
        BuildCore(root, def, Vec3(0.0f, hover, 0.0f), ShapeKind::Sphere, Vec3(0.9f), kFlyerBody);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wing = Child(*parts.body, side < 0.0f ? "WingLeft" : "WingRight",
                                 Vec3(0.62f * side, 0.08f, -0.05f));
        wing->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 10.0f * side));
        AddShape(*wing, ShapeKind::Box, Vec3(0.75f, 0.06f, 0.4f), kFlyerWing);
    }
    GameObject* eye = Child(*parts.body, "Eye", Vec3(0.0f, 0.05f, 0.36f));
    AddShape(*eye, ShapeKind::Sphere, Vec3(0.32f), kEyeRed, false);

    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.0f, hover, 0.55f));
    GameObject* laserObject = Child(root, "YellowLaser", Vec3(0.0f, hover, 0.55f));
    auto* laser = laserObject->AddComponent<engine::ParticleSystem>();
    laser->looping = false;
    laser->playOnAwake = false;
    laser->duration = kYellowLaserSeconds;
    laser->startLifetime = kYellowLaserLifetime;
    laser->startSpeed = kYellowLaserSpeed;
    laser->startSize = 0.16f;
    laser->startColor = kYellowLaser;
    laser->fadeOut = false;
    laser->burstCount = 8;
    laser->rateOverTime = 160.0f;
    laser->shape = engine::EmitShape::Cone;
    laser->shapeAngle = 0.8f;
    laser->maxParticles = 112;

    auto* attack = root.AddComponent<game::FlyerAttack>();
    attack->laserTemplate = AreaAttackTemplates::kRedLaser;
    attack->firePoint = firePoint;
    attack->yellowLaser = laser;
    AddWalking(root, 2.5f, 5.0f);
    FinishEnemy(root, std::move(controller));
}

void BuildWretched(GameObject& root, Controller controller) {
    const EnemyStatsDef& def = kWretchedStats;
    EnemyParts parts = BuildCore(root, def, Vec3(0.0f, 0.45f, 0.0f), ShapeKind::Box,
                                 Vec3(1.0f, 0.75f, 1.2f), kWretchedBody);
    GameObject* head = Child(*parts.body, "Head", Vec3(0.0f, 0.2f, 0.68f));
    AddShape(*head, ShapeKind::Box, Vec3(0.62f, 0.45f, 0.5f), kWretchedHead);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye =
            Child(*head, side < 0.0f ? "EyeLeft" : "EyeRight", Vec3(0.15f * side, 0.06f, 0.26f));
        AddShape(*eye, ShapeKind::Sphere, Vec3(0.12f), kEyeRed, false);
        for (int i = 0; i < 2; ++i) {
            GameObject* spike =
                Child(*parts.body, "Spike",
                      Vec3(0.28f * side, 0.5f, -0.15f - 0.35f * static_cast<float>(i)));
            spike->GetTransform().SetLocalRotation(engine::Euler(-20.0f, 0.0f, 12.0f * side));
            AddShape(*spike, ShapeKind::Box, Vec3(0.14f, 0.42f, 0.14f), kBone);
        }
    }
    // The line runs just above the ground; the dash closes the height too, and Walking's
    // gravity takes the body back down.
    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.0f, 0.06f, 0.7f));

    auto* attack = root.AddComponent<game::WretchedAttack>();
    attack->redWarningTemplate = AreaAttackTemplates::kWarningLine;
    attack->firePoint = firePoint;
    attack->maxRange = kWretchedMaxRange;
    AddWalking(root, 2.0f, 5.0f);
    FinishEnemy(root, std::move(controller));
}

void BuildMage(GameObject& root, Controller controller) {
    const EnemyStatsDef& def = kMageStats;
    EnemyParts parts = BuildCore(root, def, Vec3(0.0f, 0.75f, 0.0f), ShapeKind::Cylinder,
                                 Vec3(0.9f, 1.5f, 0.9f), kMageRobe);
    GameObject* head = Child(*parts.body, "Head", Vec3(0.0f, 1.0f, 0.0f));
    AddShape(*head, ShapeKind::Sphere, Vec3(0.55f), kSkin);
    GameObject* brim = Child(*head, "HatBrim", Vec3(0.0f, 0.26f, 0.0f));
    AddShape(*brim, ShapeKind::Cylinder, Vec3(0.8f, 0.08f, 0.8f), kMageHat);
    GameObject* crown = Child(*head, "HatCrown", Vec3(0.0f, 0.55f, 0.0f));
    AddShape(*crown, ShapeKind::Cylinder, Vec3(0.36f, 0.55f, 0.36f), kMageHat);
    GameObject* visor = Child(*head, "Visor", Vec3(0.0f, 0.0f, 0.26f));
    AddShape(*visor, ShapeKind::Box, Vec3(0.3f, 0.08f, 0.06f), kVisor, false);

    GameObject* orb = Child(root, "Orb", Vec3(0.6f, 1.2f, 0.35f));
    AddShape(*orb, ShapeKind::Sphere, Vec3(0.3f), kMageOrb, false);
    auto* glow = UpwardEmitter(*orb, "OrbGlow", Vec3(0.0f))->AddComponent<engine::ParticleSystem>();
    glow->looping = true;
    glow->duration = 1.0f;
    glow->burstCount = 0;
    glow->rateOverTime = 10.0f;
    glow->startLifetime = 0.8f;
    glow->startSpeed = 0.6f;
    glow->startSize = 0.1f;
    glow->startColor = kMageOrb;
    glow->shape = engine::EmitShape::Cone;
    glow->shapeAngle = 30.0f;
    glow->maxParticles = 16;

    auto* attack = root.AddComponent<game::MageAttack>();
    attack->mageAttack = AreaAttackTemplates::kMageArea;
    AddStatic(root, 2.0f, 3.0f);
    FinishEnemy(root, std::move(controller));
}

void BuildShaman(GameObject& root, Controller controller) {
    const EnemyStatsDef& def = kShamanStats;
    EnemyParts parts = BuildCore(root, def, Vec3(0.0f, 0.85f, 0.0f), ShapeKind::Capsule,
                                 Vec3(1.1f, 1.7f, 1.1f), kShamanBody);
    GameObject* mask = Child(*parts.body, "Mask", Vec3(0.0f, 0.35f, 0.55f));
    AddShape(*mask, ShapeKind::Box, Vec3(0.62f, 0.72f, 0.12f), kBone);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = Child(*mask, "EyeHole", Vec3(0.14f * side, 0.1f, 0.07f));
        AddShape(*eye, ShapeKind::Box, Vec3(0.13f, 0.1f, 0.03f), kVisor, false);
    }
    GameObject* staff = Child(root, "Staff", Vec3(0.75f, 1.1f, 0.2f));
    AddShape(*staff, ShapeKind::Cylinder, Vec3(0.12f, 2.2f, 0.12f), kStaff);
    GameObject* orb = Child(root, "StaffOrb", Vec3(0.75f, 2.3f, 0.2f));
    AddShape(*orb, ShapeKind::Sphere, Vec3(0.34f), kFlame, false);
    auto* flame = UpwardEmitter(*orb, "Flame", Vec3(0.0f))->AddComponent<engine::ParticleSystem>();
    flame->looping = true;
    flame->duration = 1.0f;
    flame->burstCount = 0;
    flame->rateOverTime = 18.0f;
    flame->startLifetime = 0.5f;
    flame->startSpeed = 1.0f;
    flame->startSize = 0.14f;
    flame->startColor = kFlame;
    flame->shape = engine::EmitShape::Cone;
    flame->shapeAngle = 20.0f;
    flame->maxParticles = 16;

    // Shells leave from the staff's orb, above the body, so they never meet their own shaman.
    GameObject* firePoint = Child(root, "FirePoint", Vec3(0.75f, 2.3f, 0.2f));
    auto* attack = root.AddComponent<game::ShamanAttack>();
    attack->shamanAttackTemplate = AreaAttackTemplates::kShamanShell;
    attack->firePoint = firePoint;
    AddStatic(root, 2.0f, 3.5f);
    FinishEnemy(root, std::move(controller));
}

}  // namespace

void AreaAttackTemplates::Register(engine::Engine& engine) {
    EnemyTemplates::EnsureLayers(engine.GetSystem<engine::PhysicsWorld>());
    engine::TemplateRegistry& templates = engine.Templates();
    templates.Register(kRedLaser, &BuildRedLaser);
    templates.Register(kWarningLine, &BuildWarningLine);
    templates.Register(kMageArea, &BuildMageArea);
    templates.Register(kShamanShell, &BuildShamanShell);
    templates.Register(kShamanImpactMarker, &BuildShamanImpactMarker);
    templates.Register(kShamanExplosion, &BuildShamanExplosion);

    Controller walker = EnemyTemplates::LoadController(kWalkerAnimator, engine.GetLog());
    Controller standing = EnemyTemplates::LoadController(kStandingAnimator, engine.GetLog());
    templates.Register(kFlyer, [walker](GameObject& root) { BuildFlyer(root, walker); });
    templates.Register(kWretched, [walker](GameObject& root) { BuildWretched(root, walker); });
    templates.Register(kMage, [standing](GameObject& root) { BuildMage(root, standing); });
    templates.Register(kShaman, [standing](GameObject& root) { BuildShaman(root, standing); });
}

void AreaAttackTemplates::BuildRedLaser(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.06f;
    line->SetColor(kRedLine);
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedLaserBeam>();
}

void AreaAttackTemplates::BuildWarningLine(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.4f;
    line->startColor = kWarningStart;
    line->endColor = kWarningEnd;
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedWarningBeam>();
}

void AreaAttackTemplates::BuildMageArea(GameObject& root) {
    // A low box: it covers the hero's feet in the marked circle and stays below the shells.
    const float side = 1.5f * kMageAreaRadius;
    root.AddComponent<engine::BoxCollider>(Vec3(side, 0.6f, side), Vec3(0.0f, 0.3f, 0.0f))
        ->SetTrigger(true);
    auto* area = root.AddComponent<game::MageAttackObject>();
    area->SetParticleLifeTime(kMageParticleLifeTime);

    GameObject* marker = Child(root, "DamageEffect", Vec3(0.0f));
    Disc(*marker, "Mark", kMageAreaRadius, 0.02f, kAreaMark);
    Disc(*marker, "Core", 0.35f * kMageAreaRadius, 0.03f, kAreaCore);
    auto* sparks = UpwardEmitter(*marker, "Sparks", Vec3(0.0f, 0.05f, 0.0f))
                       ->AddComponent<engine::ParticleSystem>();
    sparks->looping = true;
    sparks->duration = 1.0f;
    sparks->burstCount = 4;
    sparks->rateOverTime = 14.0f;
    sparks->startLifetime = 0.9f;
    sparks->startSpeed = 0.9f;
    sparks->startSize = 0.12f;
    sparks->startColor = kAreaSparks;
    sparks->shape = engine::EmitShape::Cone;
    sparks->shapeAngle = 10.0f;
    sparks->shapeRadius = 0.8f * kMageAreaRadius;
    sparks->maxParticles = 24;
    marker->SetActive(false);
    area->damageEffect = marker;

    GameObject* blast = Child(root, "DiamondEffect", Vec3(0.0f));
    Disc(*blast, "Flash", kMageAreaRadius, 0.04f, kBlastDisc);
    auto* diamonds = UpwardEmitter(*blast, "Diamonds", Vec3(0.0f, 0.05f, 0.0f))
                         ->AddComponent<engine::ParticleSystem>();
    diamonds->looping = false;
    diamonds->playOnAwake = true;
    diamonds->duration = 0.8f;
    diamonds->burstCount = 30;
    diamonds->rateOverTime = 40.0f;
    diamonds->startLifetime = 0.9f;
    diamonds->startSpeed = 5.0f;
    diamonds->startSize = 0.2f;
    diamonds->startColor = kDiamonds;
    diamonds->gravityModifier = 0.6f;
    diamonds->shape = engine::EmitShape::Cone;
    diamonds->shapeAngle = 30.0f;
    diamonds->shapeRadius = 0.75f * kMageAreaRadius;
    diamonds->maxParticles = 72;
    blast->SetActive(false);
    area->diamondEffect = blast;
}

void AreaAttackTemplates::BuildShamanShell(GameObject& root) {
    AddShape(root, ShapeKind::Sphere, Vec3(2.0f * kShellRadius), kFlame, false);
    root.AddComponent<engine::SphereCollider>(kShellRadius)->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->useGravity = true;
    auto* trail = root.AddComponent<engine::ParticleSystem>();
    trail->looping = true;
    trail->duration = 1.0f;
    trail->burstCount = 0;
    trail->rateOverTime = 30.0f;
    trail->startLifetime = 0.45f;
    trail->startSpeed = 0.3f;
    trail->startSize = 0.16f;
    trail->startColor = kSmoke;
    trail->maxParticles = 20;
    auto* artillery = root.AddComponent<game::ShamanArtillery>();
    artillery->damageCircleTemplate = kShamanImpactMarker;
    artillery->explosionEffect = kShamanExplosion;
}

void AreaAttackTemplates::BuildShamanImpactMarker(GameObject& root) {
    Disc(root, "Mark", kImpactMarkerRadius, 0.02f, kImpactMark);
    Disc(root, "Core", 0.3f * kImpactMarkerRadius, 0.03f, kImpactCore);
}

void AreaAttackTemplates::BuildShamanExplosion(GameObject& root) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->looping = false;
    particles->playOnAwake = true;
    particles->duration = 0.1f;
    particles->startLifetime = 0.6f;
    particles->startSpeed = 5.0f;
    particles->startSize = 0.26f;
    particles->startColor = kExplosion;
    particles->burstCount = 36;
    particles->gravityModifier = 0.5f;
    particles->shapeRadius = 0.2f;
    particles->maxParticles = 36;
    // Cloned at every impact and owned by nobody: it removes itself.
    particles->stopAction = engine::StopAction::Destroy;
}

}  // namespace content
