/*
 * Supplies the parts that soldier enemies have in common, each function adding one part to a root
 * that the caller owns and fills. The pieces build on each other: markers need the body, and the
 * soldier needs both. Physics layers are looked up by name in the engine's PhysicsWorld, so that
 * system has to exist before walking or the enemy layer is added.
 */
#include "content/templates/enemy_builder.h"

#include "content/sound/sound_kit.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/movement/walking.h"
#include "game/enemies/soldier_enemy.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Color kIndicatorColor{1.0f, 0.86f, 0.25f, 0.85f};
// The mover keeps this far from walls.
constexpr float kSkinWidth = 0.08f;

GameObject* Child(GameObject& parent, const char* name, const Vec3& localPosition) {
    GameObject* child = parent.GetEngine().CreateObject(name, &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

}  // namespace

void EnemyBuilder::AddMover(GameObject& root, float radius, float height) {
    // The centre is raised by half the height so that the capsule's lower end meets the root's
    // origin: a height of 1.2 puts it at 0.6.
    auto* mover = root.AddComponent<engine::CharacterController>(radius, height,
                                                                 Vec3(0.0f, 0.5f * height, 0.0f));
    mover->skinWidth = kSkinWidth;
}

EnemyBuilder::Markers EnemyBuilder::AddMarkers(GameObject& root, GameObject& body, float radius) {
    Markers markers;
    // Lifted 0.02 off the feet so that the flat ring does not lie in the same plane as the ground.
    markers.aimedIndicator = Child(root, "AimedIndicator", Vec3(0.0f, 0.02f, 0.0f));
    auto* ring = markers.aimedIndicator->AddComponent<engine::ShapeRenderer>();
    ring->shape = engine::ShapeKind::Quad;
    // One and a half times the body's diameter: a radius of 0.5 gives a 1.5 wide quad that shows
    // 0.25 beyond the body on each side.
    ring->size = Vec3(3.0f * radius, 1.0f, 3.0f * radius);
    ring->color = kIndicatorColor;
    ring->castShadows = false;
    markers.aimedIndicator->SetActive(false);

    markers.hitFeedback = Child(root, "HitFeedback", Vec3(0.0f));
    auto* hit = markers.hitFeedback->AddComponent<engine::FeedbackPlayer>();
    // The punch works on the body alone, so objects hung directly on the root keep their scale
    // during a hit.
    hit->feedbacks = {engine::ScalePunch{.target = &body, .amount = 0.15f, .duration = 0.15f},
                      SoundKit::Cue(SoundKit::kHit)};
    markers.deathHaptic = Child(root, "DeathHaptic", Vec3(0.0f));
    auto* death = markers.deathHaptic->AddComponent<engine::FeedbackPlayer>();
    death->feedbacks = {engine::Haptic{.strength = 0.8f, .duration = 0.15f},
                        engine::CameraShake{.amplitude = 0.15f, .duration = 0.2f},
                        SoundKit::Cue(SoundKit::kEnemyDeath)};
    // The enemy sets both up again before each play; doing it once here already gives them
    // their room, so the first hit of a fight allocates nothing.
    hit->Initialization();
    // Both calls have to follow the assignment of the feedback lists, because they prepare what
    // those lists hold.
    death->Initialization();
    return markers;
}

game::SoldierEnemy* EnemyBuilder::AddSoldier(GameObject& root, const Stats& stats, GameObject& body,
                                             const Markers& markers) {
    auto* enemy = root.AddComponent<game::SoldierEnemy>();
    // The enemy starts at full health, with current and maximum taken from the same value. Damage
    // from touching the enemy is a separate stat, set below.
    enemy->enemyStats = game::EnemyStats{
        .currentHealth = stats.maxHealth, .maxHealth = stats.maxHealth, .damage = stats.damage};
    enemy->killReward.gold = stats.gold;
    enemy->killReward.exp = stats.exp;
    enemy->enemyCollisionDamage = stats.collisionDamage;
    // The burst, the health bar and the damage text are given as template names and not as
    // objects, so templates under these names must be registered by the time the enemy uses them.
    enemy->deathBomb = EnemyTemplates::kDeathBurst;
    enemy->healthBarObj = kEnemyHealthBarTemplate;
    enemy->floatingTextCanvas = kFloatingTextTemplate;
    // These pointers come straight from the markers. A default-constructed Markers holds nulls, so
    // pass the one that AddMarkers returned for this same root.
    enemy->aimedIndicator = markers.aimedIndicator;
    enemy->FeedbackObject = markers.hitFeedback;
    enemy->hapticFeedbackObject = markers.deathHaptic;
    enemy->enemyMaterialObject = &body;
    return enemy;
}

game::Walking* EnemyBuilder::AddWalking(GameObject& root, float moveSpeed, float moveDistance) {
    engine::PhysicsWorld& physics = root.GetEngine().GetSystem<engine::PhysicsWorld>();
    auto* walking = root.AddComponent<game::Walking>();
    walking->moveSpeed = moveSpeed;
    walking->moveDistance = moveDistance;
    // A mask that can cover several layers, unlike the single layer index used in PutOnEnemyLayer;
    // the two are not interchangeable.
    walking->ground = physics.GetMask({EnemyTemplates::kGroundLayerName});
    return walking;
}

void EnemyBuilder::PutOnEnemyLayer(GameObject& root) {
    engine::PhysicsWorld& physics = root.GetEngine().GetSystem<engine::PhysicsWorld>();
    // Reaches only the children present at this moment; one added afterwards keeps whatever layer
    // it was created with.
    root.SetLayerRecursively(physics.NameToLayer(EnemyTemplates::kEnemyLayerName));
}

}  // namespace content
