/*
 * Builds the objects that line and area attacks clone, with one build function registered per
 * template name. Each function dresses the root it is given with shapes, lines, particles or
 * triggers and, where the piece acts by itself, with the game component that drives it. The mage's
 * area hands its component two hidden children, whereas the shaman's shell refers to its marker
 * and explosion by template name, so those names must match the registered ones.
 */
#include "content/templates/area_attack_pieces.h"

#include "content/kit/palette.h"
#include "content/kit/shape_kit.h"
#include "content/templates/effect_builder.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/enemies/attacks/red_laser_beam.h"
#include "game/enemies/attacks/red_warning_beam.h"
#include "game/enemies/attacks/shaman_artillery.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// Mage: the blast can hurt from 1.1 s to 1.8 s after the attack event.
constexpr float kMageParticleLifeTime = 1.8f;
// The discs, the trigger box and both emitters of the mage's area are sized from this, so changing
// it scales them together. The box's height is separate.
constexpr float kMageAreaRadius = 1.6f;
// Shaman shell.
constexpr float kShellRadius = 0.22f;
constexpr float kImpactMarkerRadius = 0.9f;

constexpr Color kRedLine{1.0f, 0.12f, 0.12f, 0.85f};
// Both ends share one hue and differ only in opacity, 0.75 against 0.30, so the warning line fades
// along its length.
constexpr Color kWarningStart{1.0f, 0.25f, 0.10f, 0.75f};
constexpr Color kWarningEnd{1.0f, 0.25f, 0.10f, 0.30f};
constexpr Color kAreaMark{0.62f, 0.22f, 0.92f, 0.30f};
constexpr Color kAreaCore{0.62f, 0.22f, 0.92f, 0.45f};
constexpr Color kAreaSparks{0.80f, 0.55f, 1.0f, 1.0f};
constexpr Color kBlastDisc{0.75f, 0.95f, 1.0f, 0.55f};
constexpr Color kDiamonds{0.70f, 0.95f, 1.0f, 1.0f};
constexpr Color kSmoke{0.55f, 0.50f, 0.45f, 0.8f};
constexpr Color kImpactMark{0.95f, 0.25f, 0.20f, 0.40f};
constexpr Color kImpactCore{0.95f, 0.25f, 0.20f, 0.65f};
constexpr Color kExplosion{1.0f, 0.60f, 0.25f, 1.0f};

// A flat disc lying on the ground.
void Disc(GameObject& parent, const char* name, float radius, float y, const Color& color) {
    // The shape takes full widths, hence the doubled radius: 1.6 gives a disc 3.2 across and 0.02
    // thick. Callers give overlapping discs different heights, since faces at the same height
    // would flicker against each other.
    GameObject* disc = ShapeKit::Node(parent, name, Vec3(0.0f, y, 0.0f));
    ShapeKit::AddShape(*disc, ShapeKind::Cylinder, Vec3(2.0f * radius, 0.02f, 2.0f * radius), color,
                       false);
}

}  // namespace

// Passes on the functions without building anything here. The shell can precede the marker and
// explosion it uses because its builder stores only their names.
void AreaAttackPieces::Register(engine::TemplateRegistry& templates) {
    templates.Register(kRedLaser, &BuildRedLaser);
    templates.Register(kWarningLine, &BuildWarningLine);
    templates.Register(kMageArea, &BuildMageArea);
    templates.Register(kShamanShell, &BuildShamanShell);
    templates.Register(kShamanImpactMarker, &BuildShamanImpactMarker);
    templates.Register(kShamanExplosion, &BuildShamanExplosion);
}

void AreaAttackPieces::BuildRedLaser(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.06f;
    line->SetColor(kRedLine);
    // Both points start at the root's origin, so the line has no length until it is given real
    // ends. The same holds for the warning line.
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedLaserBeam>();
}

void AreaAttackPieces::BuildWarningLine(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->positionCount = 2;
    line->width = 0.4f;
    line->startColor = kWarningStart;
    line->endColor = kWarningEnd;
    line->SetPosition(0, Vec3(0.0f));
    line->SetPosition(1, Vec3(0.0f));
    root.AddComponent<game::RedWarningBeam>();
}

// The root carries the trigger and the component, and the visuals sit in two child groups, one for
// the ground mark and one for the blast. Both groups start inactive and are reached through the
// component's pointers, so each can be shown on its own.
void AreaAttackPieces::BuildMageArea(GameObject& root) {
    // A low box: it covers the hero's feet in the marked circle and stays below the shells.
    const float side = 1.5f * kMageAreaRadius;
    // The side is 1.5 x 1.6 = 2.4, so the box reaches 1.2 from the centre along each axis and
    // about 1.7 at the corners, just past the circle. Its centre at 0.3 and height of 0.6 put the
    // bottom on the ground. As a trigger it reports overlaps without blocking movement.
    root.AddComponent<engine::BoxCollider>(Vec3(side, 0.6f, side), Vec3(0.0f, 0.3f, 0.0f))
        ->SetTrigger(true);
    auto* area = root.AddComponent<game::MageAttackObject>();
    area->SetParticleLifeTime(kMageParticleLifeTime);

    GameObject* marker = ShapeKit::Node(root, "DamageEffect", Vec3(0.0f));
    Disc(*marker, "Mark", kMageAreaRadius, 0.02f, kAreaMark);
    Disc(*marker, "Core", 0.35f * kMageAreaRadius, 0.03f, kAreaCore);
    // At 14 a second and 0.9 s of life, about 13 sparks are alive at once. With the burst of 4
    // that stays under the limit of 24, which has to rise with the rate or the lifetime.
    EffectBuilder::AddParticles(
        *EffectBuilder::UpwardEmitter(*marker, "Sparks", Vec3(0.0f, 0.05f, 0.0f)),
        {.duration = 1.0f,
         .looping = true,
         .startLifetime = 0.9f,
         .startSpeed = 0.9f,
         .startSize = 0.12f,
         .startColor = kAreaSparks,
         .burstCount = 4,
         .rateOverTime = 14.0f,
         .shape = engine::EmitShape::Cone,
         .shapeAngle = 10.0f,
         .shapeRadius = 0.8f * kMageAreaRadius,
         .maxParticles = 24});
    marker->SetActive(false);
    area->damageEffect = marker;

    GameObject* blast = ShapeKit::Node(root, "DiamondEffect", Vec3(0.0f));
    Disc(*blast, "Flash", kMageAreaRadius, 0.04f, kBlastDisc);
    // The burst of 30 and 40 a second for 0.8 s make 62 diamonds. They live 0.9 s, longer than the
    // emission lasts, so nearly all can be alive together and the limit of 72 has to cover the
    // whole sum. The last ones vanish about 1.7 s after the start.
    EffectBuilder::AddParticles(
        *EffectBuilder::UpwardEmitter(*blast, "Diamonds", Vec3(0.0f, 0.05f, 0.0f)),
        {.duration = 0.8f,
         .looping = false,
         .playOnAwake = true,
         .startLifetime = 0.9f,
         .startSpeed = 5.0f,
         .startSize = 0.2f,
         .startColor = kDiamonds,
         .burstCount = 30,
         .rateOverTime = 40.0f,
         .gravityModifier = 0.6f,
         .shape = engine::EmitShape::Cone,
         .shapeAngle = 30.0f,
         .shapeRadius = 0.75f * kMageAreaRadius,
         .maxParticles = 72});
    blast->SetActive(false);
    area->diamondEffect = blast;
}

void AreaAttackPieces::BuildShamanShell(GameObject& root) {
    ShapeKit::AddShape(root, ShapeKind::Sphere, Vec3(2.0f * kShellRadius), palette::kShamanFlame,
                       false);
    // Same radius as the visible sphere, so contact matches what the player sees. Being a trigger,
    // the shell registers a touch without bouncing off.
    root.AddComponent<engine::SphereCollider>(kShellRadius)->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Gravity bends the flight into an arc, so a launch speed has to allow for the fall.
    body->useGravity = true;
    // The emitter sits on the root itself and so travels with the shell. About 30 x 0.45 = 14
    // puffs are alive at once, below the limit of 20.
    EffectBuilder::AddParticles(root, {.duration = 1.0f,
                                       .looping = true,
                                       .startLifetime = 0.45f,
                                       .startSpeed = 0.3f,
                                       .startSize = 0.16f,
                                       .startColor = kSmoke,
                                       .burstCount = 0,
                                       .rateOverTime = 30.0f,
                                       .maxParticles = 20});
    auto* artillery = root.AddComponent<game::ShamanArtillery>();
    // Template names and not objects: both must be registered by the time the shell needs to clone
    // them.
    artillery->damageCircleTemplate = kShamanImpactMarker;
    artillery->explosionEffect = kShamanExplosion;
}

// Visual only: two discs, the inner one 0.3 x 0.9 = 0.27 in radius, with no collider and no
// component. Nothing on it ends its life, so that is up to whoever clones it.
void AreaAttackPieces::BuildShamanImpactMarker(GameObject& root) {
    Disc(root, "Mark", kImpactMarkerRadius, 0.02f, kImpactMark);
    Disc(root, "Core", 0.3f * kImpactMarkerRadius, 0.03f, kImpactCore);
}

// All 36 particles leave in a single burst and live 0.6 s. The self-removing helper matters here:
// with a plain emitter, a spent clone would stay in the scene after each shell.
void AreaAttackPieces::BuildShamanExplosion(GameObject& root) {
    // Cloned at every impact.
    EffectBuilder::AddSelfRemovingBurst(root, {.startLifetime = 0.6f,
                                               .startSpeed = 5.0f,
                                               .startSize = 0.26f,
                                               .startColor = kExplosion,
                                               .count = 36,
                                               .gravityModifier = 0.5f,
                                               .shapeRadius = 0.2f});
}

}  // namespace content
