/*
 * Builds four enemies that share one skeleton and differ in looks, attack and movement. Register
 * pairs rows of a constant table with the stats read for them and hands the engine a builder for
 * each pair, so nothing is assembled until a template is built. BuildEnemy then runs the common
 * steps through EnemyBuilder and calls the row's dress function in the middle, which hangs shapes
 * on the body or root and adds the attack and movement components. The order inside BuildEnemy
 * matters, because later steps take objects made by earlier ones.
 */
#include "content/templates/area_enemy_builders.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "content/kit/palette.h"
#include "content/kit/shape_kit.h"
#include "content/templates/area_attack_pieces.h"
#include "content/templates/effect_builder.h"
#include "content/templates/enemy_builder.h"
#include "content/templates/enemy_templates.h"
#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "game/enemies/attacks/flyer_attack.h"
#include "game/enemies/attacks/mage_attack.h"
#include "game/enemies/attacks/shaman_attack.h"
#include "game/enemies/attacks/wretched_attack.h"
#include "game/enemies/movement/static.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;
using Controller = std::shared_ptr<const engine::AnimatorController>;

// "Body", the shape that flashes.
struct BodyLook {
    // Relative to the root, whose origin lies at the feet; parts that a dress function hangs on
    // the body add their own offset to this one.
    Vec3 position;
    ShapeKind shape;
    Vec3 size;
    Color color;
};

// What every enemy of this family is made of, besides its stats, looks and behaviours.
struct AreaEnemyDef {
    // Sizes the aim ring as well as the mover: the ring is three radii wide, so 0.5 gives 1.5
    // units.
    float radius;  // mover, units
    // Half of this becomes the height of the mover's centre, so changing it also moves the point
    // from which a walker's arrival is measured.
    float height;  // mover, units
    BodyLook body;
};

// Flyer: the burst lasts 0.6 s, so a full burst on the hero deals 36 frames x 0.25.
constexpr float kYellowLaserSeconds = 0.6f;
constexpr float kYellowLaserSpeed = 28.0f;     // units per second: the beam's dots
constexpr float kYellowLaserLifetime = 0.45f;  // seconds: the beam reaches about 12.6 units
// Wretched: the line grows for 0.5 s (about 7.5 units) and the dash lasts as long.
constexpr float kWretchedMaxRange = 0.5f;

// Shared by the flyer's eye and the wretched's two eyes, so a change recolours both enemies.
constexpr Color kEyeRed{1.0f, 0.22f, 0.18f, 1.0f};
constexpr Color kFlyerBody{0.74f, 0.84f, 0.30f, 1.0f};
constexpr Color kFlyerWing{0.90f, 0.95f, 0.70f, 0.85f};
constexpr Color kYellowLaser{1.0f, 0.93f, 0.30f, 1.0f};
constexpr Color kWretchedBody{0.40f, 0.22f, 0.48f, 1.0f};
constexpr Color kWretchedHead{0.30f, 0.16f, 0.36f, 1.0f};
constexpr Color kBone{0.92f, 0.88f, 0.78f, 1.0f};
constexpr Color kMageRobe{0.24f, 0.34f, 0.86f, 1.0f};
constexpr Color kMageHat{0.14f, 0.18f, 0.50f, 1.0f};
constexpr Color kSkin{0.92f, 0.80f, 0.68f, 1.0f};
// Colours both the mage's orb and the particles rising from it, which keeps the two matched.
constexpr Color kMageOrb{0.45f, 0.95f, 1.0f, 1.0f};
constexpr Color kShamanBody{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kStaff{0.42f, 0.28f, 0.16f, 1.0f};

// One height for the flyer's body, its fire point and its laser emitter, so the three rise or sink
// together.
constexpr float kFlyerHover = 1.15f;
// A walker counts as arrived within radius + skin + 0.5 of a point raised by the mover's centre,
// so the walkers keep their centre below that reach.
constexpr AreaEnemyDef kFlyerDef{
    .radius = 0.5f,
    .height = 2.0f,
    .body = {Vec3(0.0f, kFlyerHover, 0.0f), ShapeKind::Sphere, Vec3(0.9f), kFlyerBody}};
// The mover's centre is at 0.6, well under the arrival reach of 0.5 + 0.08 + 0.5 = 1.08. The
// flyer's centre at 1.0 clears the same reach by only 0.08, so a flyer mover of height 2.2 would
// already put its centre above it.
constexpr AreaEnemyDef kWretchedDef{
    .radius = 0.5f,
    .height = 1.2f,
    .body = {Vec3(0.0f, 0.45f, 0.0f), ShapeKind::Box, Vec3(1.0f, 0.75f, 1.2f), kWretchedBody}};
constexpr AreaEnemyDef kMageDef{
    .radius = 0.45f,
    .height = 2.0f,
    .body = {Vec3(0.0f, 0.75f, 0.0f), ShapeKind::Cylinder, Vec3(0.9f, 1.5f, 0.9f), kMageRobe}};
constexpr AreaEnemyDef kShamanDef{
    .radius = 0.55f,
    .height = 1.7f,
    .body = {Vec3(0.0f, 0.85f, 0.0f), ShapeKind::Capsule, Vec3(1.1f, 1.7f, 1.1f), kShamanBody}};

// The enemy's own looks and behaviours, added between its shared parts and its animator.
using Dress = void (*)(GameObject& root, GameObject& body);

// Behaviours and the animator come after the looks so that the body is found first; the
// layer goes on last, over every child.
void BuildEnemy(GameObject& root, const AreaEnemyDef& def, const SoldierStats& stats,
                Controller controller, Dress dress) {
    // The mover depends on nothing but the two numbers. The body has to exist before the markers,
    // which punch its scale on a hit, and the markers before the soldier, which keeps pointers to
    // them.
    EnemyBuilder::AddMover(root, def.radius, def.height);
    GameObject* body = ShapeKit::Node(root, "Body", def.body.position);
    ShapeKit::AddShape(*body, def.body.shape, def.body.size, def.body.color);
    const EnemyBuilder::Markers markers = EnemyBuilder::AddMarkers(root, *body, def.radius);
    EnemyBuilder::AddSoldier(root, stats, *body, markers);
    // The dress function adds child objects first and then the attack and movement components, so
    // those come after SoldierEnemy and before the animator on the root.
    dress(root, *body);
    // The controller came in by value, so moving it here gives up only this call's share of the
    // pointer.
    root.AddComponent<engine::Animator>(std::move(controller));
    EnemyBuilder::PutOnEnemyLayer(root);
}

// A steady trickle rising from an orb.
struct OrbTrickle {
    float startLifetime;
    float startSpeed;
    float startSize;
    Color startColor;
    float rateOverTime;
    float shapeAngle;
};

// The cap of 16 is enough as long as rate times lifetime stays below it: the mage's orb keeps
// about 10 x 0.8 = 8 particles alive and the shaman's flame about 18 x 0.5 = 9. A faster or longer
// trickle needs a higher cap. The burst is set to zero so that the rate alone feeds the stream.
void AddOrbTrickle(GameObject& orb, const char* name, const OrbTrickle& trickle) {
    EffectBuilder::AddParticles(*EffectBuilder::UpwardEmitter(orb, name, Vec3(0.0f)),
                                {.duration = 1.0f,
                                 .looping = true,
                                 .startLifetime = trickle.startLifetime,
                                 .startSpeed = trickle.startSpeed,
                                 .startSize = trickle.startSize,
                                 .startColor = trickle.startColor,
                                 .burstCount = 0,
                                 .rateOverTime = trickle.rateOverTime,
                                 .shape = engine::EmitShape::Cone,
                                 .shapeAngle = trickle.shapeAngle,
                                 .maxParticles = 16});
}

// Gives a standing enemy its movement component, in the place where the walking ones call
// EnemyBuilder::AddWalking. The shortest duration goes first, then the longest.
game::Static* AddStatic(GameObject& root, float minFollow, float maxFollow) {
    auto* standing = root.AddComponent<game::Static>();
    standing->minFollowDuration = minFollow;
    standing->maxFollowDuration = maxFollow;
    return standing;
}

void DressFlyer(GameObject& root, GameObject& body) {
    // The sign of side mirrors one wing into the other: -1 puts the left one at x -0.62 with a
    // roll of -10 degrees, +1 the right one at 0.62 with +10.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wing = ShapeKit::Node(body, side < 0.0f ? "WingLeft" : "WingRight",
                                          Vec3(0.62f * side, 0.08f, -0.05f));
        wing->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 10.0f * side));
        ShapeKit::AddShape(*wing, ShapeKind::Box, Vec3(0.75f, 0.06f, 0.4f), kFlyerWing);
    }
    GameObject* eye = ShapeKit::Node(body, "Eye", Vec3(0.0f, 0.05f, 0.36f));
    ShapeKit::AddShape(*eye, ShapeKind::Sphere, Vec3(0.32f), kEyeRed, false);

    // The fire point and the laser share one position, so both shots start from the same spot.
    // They hang on the root and not on the body, which keeps them out of the body's scale punch on
    // a hit.
    GameObject* firePoint = ShapeKit::Node(root, "FirePoint", Vec3(0.0f, kFlyerHover, 0.55f));
    GameObject* laserObject = ShapeKit::Node(root, "YellowLaser", Vec3(0.0f, kFlyerHover, 0.55f));
    // The emitter stays silent until it is played, and the attack receives the pointer for that.
    // One run emits 8 at once plus 160 x 0.6 = 96 over its duration, 104 in all, so the cap of 112
    // never cuts the beam short. Raise the cap along with the rate or the duration.
    engine::ParticleSystem* laser =
        EffectBuilder::AddParticles(*laserObject, {.duration = kYellowLaserSeconds,
                                                   .looping = false,
                                                   .playOnAwake = false,
                                                   .startLifetime = kYellowLaserLifetime,
                                                   .startSpeed = kYellowLaserSpeed,
                                                   .startSize = 0.16f,
                                                   .startColor = kYellowLaser,
                                                   .fadeOut = false,
                                                   .burstCount = 8,
                                                   .rateOverTime = 160.0f,
                                                   .shape = engine::EmitShape::Cone,
                                                   .shapeAngle = 0.8f,
                                                   .maxParticles = 112});

    auto* attack = root.AddComponent<game::FlyerAttack>();
    attack->laserTemplate = AreaAttackPieces::kRedLaser;
    attack->firePoint = firePoint;
    attack->yellowLaser = laser;
    EnemyBuilder::AddWalking(root, 2.5f, 5.0f);
}

void DressWretched(GameObject& root, GameObject& body) {
    // The head is a child of the body and the eyes are children of the head, so their heights add
    // up: 0.45 + 0.2 + 0.06 puts the eyes at 0.71 above the feet.
    GameObject* head = ShapeKit::Node(body, "Head", Vec3(0.0f, 0.2f, 0.68f));
    ShapeKit::AddShape(*head, ShapeKind::Box, Vec3(0.62f, 0.45f, 0.5f), kWretchedHead);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = ShapeKit::Node(*head, side < 0.0f ? "EyeLeft" : "EyeRight",
                                         Vec3(0.15f * side, 0.06f, 0.26f));
        ShapeKit::AddShape(*eye, ShapeKind::Sphere, Vec3(0.12f), kEyeRed, false);
        // Two spikes for each side, one behind the other at z -0.15 and -0.5. All four carry the
        // same name, so a search by name cannot tell them apart.
        for (int i = 0; i < 2; ++i) {
            GameObject* spike = ShapeKit::Node(
                body, "Spike", Vec3(0.28f * side, 0.5f, -0.15f - 0.35f * static_cast<float>(i)));
            // The backward or forward tilt is the same on both sides; only the roll changes sign
            // with the side.
            spike->GetTransform().SetLocalRotation(engine::Euler(-20.0f, 0.0f, 12.0f * side));
            ShapeKit::AddShape(*spike, ShapeKind::Box, Vec3(0.14f, 0.42f, 0.14f), kBone);
        }
    }
    // The line runs just above the ground; the dash closes the height too, and Walking's
    // gravity takes the body back down.
    GameObject* firePoint = ShapeKit::Node(root, "FirePoint", Vec3(0.0f, 0.06f, 0.7f));

    auto* attack = root.AddComponent<game::WretchedAttack>();
    attack->redWarningTemplate = AreaAttackPieces::kWarningLine;
    attack->firePoint = firePoint;
    attack->maxRange = kWretchedMaxRange;
    EnemyBuilder::AddWalking(root, 2.0f, 5.0f);
}

void DressMage(GameObject& root, GameObject& body) {
    // The hat and visor hang on the head, so moving the head carries them along. It sits 1.0 above
    // the body's centre, which is 0.75 + 1.0 = 1.75 above the feet.
    GameObject* head = ShapeKit::Node(body, "Head", Vec3(0.0f, 1.0f, 0.0f));
    ShapeKit::AddShape(*head, ShapeKind::Sphere, Vec3(0.55f), kSkin);
    GameObject* brim = ShapeKit::Node(*head, "HatBrim", Vec3(0.0f, 0.26f, 0.0f));
    ShapeKit::AddShape(*brim, ShapeKind::Cylinder, Vec3(0.8f, 0.08f, 0.8f), kMageHat);
    GameObject* crown = ShapeKit::Node(*head, "HatCrown", Vec3(0.0f, 0.55f, 0.0f));
    ShapeKit::AddShape(*crown, ShapeKind::Cylinder, Vec3(0.36f, 0.55f, 0.36f), kMageHat);
    GameObject* visor = ShapeKit::Node(*head, "Visor", Vec3(0.0f, 0.0f, 0.26f));
    ShapeKit::AddShape(*visor, ShapeKind::Box, Vec3(0.3f, 0.08f, 0.06f), palette::kVisor, false);

    // A child of the root, so the orb and its trickle keep their size while the body is punched.
    GameObject* orb = ShapeKit::Node(root, "Orb", Vec3(0.6f, 1.2f, 0.35f));
    ShapeKit::AddShape(*orb, ShapeKind::Sphere, Vec3(0.3f), kMageOrb, false);
    AddOrbTrickle(*orb, "OrbGlow",
                  {.startLifetime = 0.8f,
                   .startSpeed = 0.6f,
                   .startSize = 0.1f,
                   .startColor = kMageOrb,
                   .rateOverTime = 10.0f,
                   .shapeAngle = 30.0f});

    // This attack gets only the name of its area template; no fire point is made for the mage.
    auto* attack = root.AddComponent<game::MageAttack>();
    attack->mageAttack = AreaAttackPieces::kMageArea;
    AddStatic(root, 2.0f, 3.0f);
}

void DressShaman(GameObject& root, GameObject& body) {
    GameObject* mask = ShapeKit::Node(body, "Mask", Vec3(0.0f, 0.35f, 0.55f));
    ShapeKit::AddShape(*mask, ShapeKind::Box, Vec3(0.62f, 0.72f, 0.12f), kBone);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = ShapeKit::Node(*mask, "EyeHole", Vec3(0.14f * side, 0.1f, 0.07f));
        ShapeKit::AddShape(*eye, ShapeKind::Box, Vec3(0.13f, 0.1f, 0.03f), palette::kVisor, false);
    }
    // Centred at half its length of 2.2, so the staff stands on the ground and ends just under the
    // orb at 2.3.
    GameObject* staff = ShapeKit::Node(root, "Staff", Vec3(0.75f, 1.1f, 0.2f));
    ShapeKit::AddShape(*staff, ShapeKind::Cylinder, Vec3(0.12f, 2.2f, 0.12f), kStaff);
    // The fire point below repeats these coordinates. Move both together, or the shells will no
    // longer leave from the orb.
    GameObject* orb = ShapeKit::Node(root, "StaffOrb", Vec3(0.75f, 2.3f, 0.2f));
    ShapeKit::AddShape(*orb, ShapeKind::Sphere, Vec3(0.34f), palette::kShamanFlame, false);
    AddOrbTrickle(*orb, "Flame",
                  {.startLifetime = 0.5f,
                   .startSpeed = 1.0f,
                   .startSize = 0.14f,
                   .startColor = palette::kShamanFlame,
                   .rateOverTime = 18.0f,
                   .shapeAngle = 20.0f});

    // Shells leave from the staff's orb, above the body, so they never meet their own shaman.
    GameObject* firePoint = ShapeKit::Node(root, "FirePoint", Vec3(0.75f, 2.3f, 0.2f));
    auto* attack = root.AddComponent<game::ShamanAttack>();
    attack->shamanAttackTemplate = AreaAttackPieces::kShamanShell;
    attack->firePoint = firePoint;
    AddStatic(root, 2.0f, 3.5f);
}

// The four enemies, in the order they are registered.
struct AreaKind {
    const char* name;
    // Points at one of the constants above, which live as long as the program, so a registered
    // builder can keep the pointer.
    const AreaEnemyDef* def;
    bool standing;  // the standing enemies' animator, else the walker's
    Dress dress;
};

// A new enemy of this family needs a definition, a dress function and a row here, besides an entry
// in the stats under the same name.
constexpr std::array<AreaKind, 4> kKinds{{
    {AreaAttacksFile::kFlyer, &kFlyerDef, false, &DressFlyer},
    {AreaAttacksFile::kWretched, &kWretchedDef, false, &DressWretched},
    {AreaAttacksFile::kMage, &kMageDef, true, &DressMage},
    {AreaAttacksFile::kShaman, &kShamanDef, true, &DressShaman},
}};

}  // namespace

void AreaEnemyBuilders::Register(engine::Engine& engine,
                                 const std::vector<AreaAttacksFile::AreaEnemy>& stats) {
    engine::TemplateRegistry& templates = engine.Templates();
    // Both controllers are fetched once, before the loop and whatever the stats hold. The builders
    // then share them through the pointer.
    Controller walker = EnemyTemplates::CheckedController(engine, kWalkerAnimator);
    Controller standing = EnemyTemplates::CheckedController(engine, kStandingAnimator);
    for (const AreaKind& kind : kKinds) {
        // The order of the stats does not matter, since each row looks for its own name. If a name
        // occurs twice, the first entry is used.
        auto own = std::find_if(
            stats.begin(), stats.end(),
            [&kind](const AreaAttacksFile::AreaEnemy& s) { return s.name == kind.name; });
        // An enemy without stats gets no template at all, so its name stays unregistered here
        // while the others go on.
        if (own == stats.end()) {
            continue;
        }
        // The builder runs after this function has returned, so it captures its own copy of the
        // stats and of the controller pointer. A reference to own or to the local controllers
        // would dangle by then.
        templates.Register(kind.name,
                           [def = kind.def, dress = kind.dress, values = own->stats,
                            controller = kind.standing ? standing : walker](GameObject& root) {
                               // The controller is copied from the capture on each run, so the
                               // move inside BuildEnemy leaves the captured one in place for the
                               // next enemy.
                               BuildEnemy(root, *def, values, controller, dress);
                           });
    }
}

}  // namespace content
