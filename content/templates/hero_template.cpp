/*
 * Registers the hero's template and assembles the hero from a mover, a hit volume, behaviours, a
 * model, a weapon and effects. Register settles the animator controller once, and the registered
 * factory passes it to Build for each hero. Build adds the behaviours to the root first, then has
 * the helpers make the child objects and stores the returned pointers in those behaviours. The
 * battle behaviour must exist before the model, whose animation relay keeps its address. The layer
 * is set at the very end, since it has to reach all the children made before it.
 */
#include "content/templates/hero_template.h"
#include "content/kit/data_loader.h"
#include "content/kit/game_assets.h"

#include <cmath>
#include <optional>

#include "content/sound/sound_kit.h"
#include "content/templates/bar_templates.h"
#include "content/templates/effect_builder.h"
#include "content/templates/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/storage/file_store.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/hero_hit_feedback.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/projectiles/projectile_spawner.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr float kBodyRadius = 0.4f;  // units
// Build centres the mover at half this height, 0.8, so that it stands on the root's origin at the
// feet.
constexpr float kBodyHeight = 1.6f;  // units
// The trigger volume stands a little proud of the mover so bullets meet it first.
constexpr float kHitRadius = 0.45f;
// Centred at 0.85, the trigger also starts at the feet. It reaches 0.05 beyond the mover at the
// sides and 0.1 above it. Keep both hit sizes larger than the body sizes if either pair changes.
constexpr float kHitHeight = 1.7f;

constexpr Color kBodyColor{0.20f, 0.62f, 0.95f, 1.0f};
constexpr Color kHeadColor{0.98f, 0.82f, 0.66f, 1.0f};
constexpr Color kHoodColor{0.14f, 0.44f, 0.80f, 1.0f};
constexpr Color kNoseColor{0.95f, 0.85f, 0.35f, 1.0f};
constexpr Color kPistolColor{0.22f, 0.22f, 0.26f, 1.0f};
constexpr Color kBowColor{0.62f, 0.40f, 0.20f, 1.0f};
constexpr Color kCursorColor{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kCursorSoftColor{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kDustColor{0.80f, 0.74f, 0.62f, 0.8f};

GameObject* Child(GameObject& parent, const char* name, const Vec3& localPosition) {
    GameObject* child = parent.GetEngine().CreateObject(name, &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

// Returns the renderer so that a caller can switch off the shadow of a small part in the same
// statement.
engine::ShapeRenderer* AddShape(GameObject& object, ShapeKind kind, const Vec3& size,
                                const Color& color) {
    auto* shape = object.AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    return shape;
}

// Model parts are placed from the feet. Build later finds "Body", "Head" and "Hood" by these names
// to make them flash, so a renamed part must be renamed there too.
GameObject* BuildModel(GameObject& root,
                       std::shared_ptr<const engine::AnimatorController> controller,
                       game::CharBattle& battle) {
    // A small archer: a round head with a hood on a shorter body, the bow held in front. Read
    // from above, the head and the bow tell the hero from every enemy.
    GameObject* model = Child(root, "Model", Vec3(0.0f));
    // Half of the 1.1 height, so the capsule spans 0 to 1.1.
    GameObject* body = Child(*model, "Body", Vec3(0.0f, 0.55f, 0.0f));
    AddShape(*body, ShapeKind::Capsule, Vec3(2.0f * kBodyRadius, 1.1f, 2.0f * kBodyRadius),
             kBodyColor);
    // Spans 1.06 to 1.58, sinking 0.04 into the body so that no gap shows at the neck.
    GameObject* head = Child(*model, "Head", Vec3(0.0f, 1.32f, 0.02f));
    AddShape(*head, ShapeKind::Sphere, Vec3(0.52f), kHeadColor);
    // Wider than the head but set back: its front ends at z 0.22 while the head's reaches 0.28,
    // which leaves the face uncovered.
    GameObject* hood = Child(*model, "Hood", Vec3(0.0f, 1.42f, -0.06f));
    AddShape(*hood, ShapeKind::Sphere, Vec3(0.56f, 0.44f, 0.56f), kHoodColor)->castShadows = false;
    // A nose so the facing reads from above.
    GameObject* nose = Child(*model, "Nose", Vec3(0.0f, 1.3f, 0.27f));
    AddShape(*nose, ShapeKind::Sphere, Vec3(0.12f), kNoseColor)->castShadows = false;
    // The bow: a tall thin arc across the front, its string a thin line.
    GameObject* bow = Child(*model, "Bow", Vec3(0.26f, 0.95f, 0.42f));
    AddShape(*bow, ShapeKind::Box, Vec3(0.1f, 0.9f, 0.1f), kBowColor);
    // Placed from the bow's centre, not the model's. The bow reaches 0.45 up and down, so the ends
    // at 0.42 overlap it, and the step back of 0.08 suggests the curve.
    GameObject* tip = Child(*bow, "BowTop", Vec3(-0.06f, 0.42f, -0.08f));
    AddShape(*tip, ShapeKind::Sphere, Vec3(0.14f), kBowColor)->castShadows = false;
    GameObject* foot = Child(*bow, "BowBottom", Vec3(-0.06f, -0.42f, -0.08f));
    AddShape(*foot, ShapeKind::Sphere, Vec3(0.14f), kBowColor)->castShadows = false;
    model->AddComponent<engine::Animator>(std::move(controller));
    // The animator is on this child while the battle behaviour is on the root, so the relay links
    // the two. It keeps a plain pointer, which holds because both belong to the same hero.
    model->AddComponent<game::ChildAttack>()->parentCharAttackScript = &battle;
    SoundKit::PlayOnMessage(*model, "ParentAttack", SoundKit::kShot);
    return model;
}

// The weapon, its spawner and its fire point are wired here, and Build only has to store the
// result. The bullet and the impact burst are given as template names, so ProjectileTemplates must
// have registered them before they are first made.
game::Pistol* BuildPistol(GameObject& root) {
    GameObject* pistolObject = Child(root, "Pistol", Vec3(0.28f, 1.0f, 0.3f));
    // The arrow on the string: the weapon the bullets leave from.
    AddShape(*pistolObject, ShapeKind::Box, Vec3(0.06f, 0.06f, 0.5f), kPistolColor)->castShadows =
        false;
    // The arrow is 0.5 long and ends 0.25 ahead of its centre, so bullets start 0.05 past its tip.
    // Seen from the root that is z 0.6, outside the hero's hit radius of 0.45.
    GameObject* firePoint = Child(*pistolObject, "FirePoint", Vec3(0.0f, 0.0f, 0.3f));
    auto* spawner = pistolObject->AddComponent<game::ProjectileSpawner>();
    spawner->projectileTemplate = ProjectileTemplates::kPistolProjectile;
    auto* pistol = pistolObject->AddComponent<game::Pistol>();
    pistol->projectileSpawner = spawner;
    pistol->bulletExplosion = ProjectileTemplates::kBulletExplosion;
    pistol->firePoint = firePoint;
    return pistol;
}

// Not a child of the hero: placed on the ground each frame, it must not turn with the hero.
GameObject* BuildGroundCursor(GameObject& root) {
    // A soft ring on the ground: a faint round mark with a rim of beads.
    GameObject* cursor = root.GetEngine().CreateObject("HeroGroundCursor");
    AddShape(*cursor, ShapeKind::Cylinder, Vec3(0.9f, 0.01f, 0.9f), kCursorSoftColor)->castShadows =
        false;
    constexpr int kBeads = 14;
    // Half the disc's width of 0.9, so the beads sit across its edge. The rim is about 2.83 long,
    // which spaces 14 beads 0.2 apart and leaves gaps of about 0.07 between beads 0.13 wide.
    constexpr float kRimRadius = 0.45f;
    for (int i = 0; i < kBeads; ++i) {
        // Shares a full turn equally: bead 0 is at angle 0, at x 0.45, and bead 7 at half a turn,
        // at x -0.45. The last bead stops one step short of the first, so none coincide.
        const float a = 6.2831853f * static_cast<float>(i) / kBeads;
        GameObject* bead =
            Child(*cursor, "Rim", Vec3(kRimRadius * std::cos(a), 0.01f, kRimRadius * std::sin(a)));
        AddShape(*bead, ShapeKind::Cylinder, Vec3(0.13f, 0.01f, 0.13f), kCursorColor)->castShadows =
            false;
    }
    // Starts hidden; Build hands it to the control behaviour. As it has no parent, hiding the hero
    // or setting the hero's layer does not reach it.
    cursor->SetActive(false);
    return cursor;
}

GameObject* BuildRunParticle(GameObject& root) {
    GameObject* dust = Child(root, "RunParticle", Vec3(0.0f, 0.05f, -0.2f));
    // About 16 * 0.45 = 7 puffs are alive at a time, well within the cap of 16. The slightly
    // negative gravity lets the dust drift up.
    EffectBuilder::AddParticles(*dust, {.duration = 0.5f,
                                        .looping = true,
                                        .startLifetime = 0.45f,
                                        .startSpeed = 0.6f,
                                        .startSize = 0.14f,
                                        .startColor = kDustColor,
                                        .burstCount = 0,
                                        .rateOverTime = 16.0f,
                                        .gravityModifier = -0.02f,
                                        .shape = engine::EmitShape::Sphere,
                                        .shapeRadius = 0.15f,
                                        .maxParticles = 16});
    // Starts switched off, since a looping effect would otherwise raise dust under a hero who has
    // not moved yet.
    dust->SetActive(false);
    return dust;
}

}  // namespace

std::string HeroTemplate::DefaultControllerPath() {
    return DataLoader::DefaultDir() + "/" + kAnimatorFile;
}

// Takes a whole path, unlike the enemies' loader, which takes a file name. The warnings still name
// the standard file, whatever path is given. Null is the result for both an unreadable file and
// text that does not parse.
std::shared_ptr<const engine::AnimatorController> HeroTemplate::LoadController(
    const std::string& path, engine::Log& log) {
    const std::optional<std::string> text = engine::FileStore::ReadText(path);
    if (!text) {
        log.Warning(std::string(kAnimatorFile) + ": cannot be read at '" + path +
                    "'; the hero will not animate");
        return nullptr;
    }
    engine::AnimatorControllerResult result =
        engine::AnimatorControllerLoader::FromText(*text, kAnimatorFile);
    if (!result) {
        log.Warning(result.error + "; the hero will not animate");
        return nullptr;
    }
    return result.controller;
}

void HeroTemplate::Register(engine::Engine& engine) {
    // The controller as the loader checked it; the file is read again only when the data as a
    // whole could not be loaded.
    const GameAssets& assets = GameAssets::Of(engine);
    // This choice is made once, at registration. When the data is loaded, its answer is final: a
    // controller missing from it is not looked for on disk, in contrast to the enemies'
    // CheckedController.
    std::shared_ptr<const engine::AnimatorController> controller =
        assets.Loaded() ? assets.Data().FindAnimator(kAnimatorFile)
                        : LoadController(DefaultControllerPath(), engine.GetLog());
    // The factory keeps its own share of the controller, so it stays alive for heroes built long
    // after Register has returned.
    engine.Templates().Register(
        kName, [controller](engine::GameObject& root) { Build(root, controller); });
}

void HeroTemplate::Build(engine::GameObject& root,
                         std::shared_ptr<const engine::AnimatorController> controller) {
    // The pointer is kept because the control behaviour needs this mover further down.
    auto* mover = root.AddComponent<engine::CharacterController>(
        kBodyRadius, kBodyHeight, Vec3(0.0f, 0.5f * kBodyHeight, 0.0f));
    root.AddComponent<engine::CapsuleCollider>(kHitRadius, kHitHeight,
                                               Vec3(0.0f, 0.5f * kHitHeight, 0.0f))
        ->SetTrigger(true);

    auto* body = root.AddComponent<game::TolmiChar>();
    SoundKit::PlayOnMessage(root, SoundKit::kHurtMessage, SoundKit::kHurt);
    auto* control = root.AddComponent<game::CharControl>();
    auto* battle = root.AddComponent<game::CharBattle>();

    // Both are template names, not objects, so those templates have to be registered before the
    // hero looks them up.
    body->healthBarObject = kHeroHealthBarTemplate;
    body->floatingTextCanvas = kFloatingTextTemplate;
    body->camTarget = Child(root, "CamTarget", Vec3(0.0f));

    GameObject* model = BuildModel(root, std::move(controller), *battle);
    control->controller = mover;
    // A bit mask, not a layer number: slot 6 becomes bit 6. Passing the plain number would select
    // other layers.
    control->ground = engine::Layers::Bit(kGroundLayer);
    // Looked up on the model, because BuildModel puts the animator there and not on the root.
    control->animator = model->GetComponent<engine::Animator>();
    control->joystickCursorObject = BuildGroundCursor(root);
    control->runParticle = BuildRunParticle(root);

    battle->weapon = BuildPistol(root);

    auto* feedback = root.AddComponent<game::HeroHitFeedback>();
    // Advances only when a part is found, so the filled entries stay together from 0. The array
    // must hold at least as many entries as there are names in the list below.
    size_t slot = 0;
    for (const char* part : {"Body", "Head", "Hood"}) {
        // A name that is not found is skipped silently: the hero still works, but that part does
        // not flash.
        if (engine::Transform* t = model->GetTransform().Find(part)) {
            feedback->flashShapes[slot++] =
                t->GetGameObject().GetComponent<engine::ShapeRenderer>();
        }
    }
    GameObject* shake = Child(root, "HitShake", Vec3(0.0f));
    auto* player = shake->AddComponent<engine::FeedbackPlayer>();
    // The shake lasts 0.22 s and the haptic pulse 0.08 s.
    player->feedbacks = {engine::CameraShake{.amplitude = 0.22f, .duration = 0.22f},
                         engine::Haptic{.strength = 0.6f, .duration = 0.08f}};
    feedback->hitShake = player;
    // Completes the chain for a hit: the body behaviour points to the feedback, which holds the
    // shapes to flash and the player for shake and haptics.
    body->hitFeedback = feedback;

    // The pistol shares the hero's layer, so its bullets pass through the hero.
    root.SetLayerRecursively(kLayer);
}

}  // namespace content
