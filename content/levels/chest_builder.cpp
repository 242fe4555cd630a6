/*
 * Assembles a treasure chest from simple shapes under one node and connects its moving parts to a
 * ChestLid component. The box, band and lock stay fixed, while the lid, the treasure and the coin
 * burst are handed over as separate objects so they can be driven on their own. The lid component
 * and the caller get the same animator, so a trigger set by the caller reaches the chest's look.
 */
#include "content/levels/chest_builder.h"

#include "content/kit/shape_kit.h"
#include "content/kit/theme_def.h"
#include "content/templates/effect_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "game/run/chest_lid.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color kGold{1.0f, 0.80f, 0.24f, 1.0f};
constexpr Color kCarpet{0.70f, 0.14f, 0.18f, 1.0f};
// The other parts are placed from these sizes; the lock's height and the coins' and gem's offsets
// are plain numbers and need checking when the box changes.
constexpr Vec3 kBody{2.0f, 1.0f, 1.3f};  // units
constexpr float kLidHeight = 0.42f;

}  // namespace

engine::Animator* ChestBuilder::Build(
    GameObject& room, const ThemeDef& theme, float z,
    std::shared_ptr<const engine::AnimatorController> controller) {
    GameObject* chest = ShapeKit::Node(room, "Chest", Vec3(0.0f, 0.0f, z));
    ShapeKit::Part(*chest, "Carpet", ShapeKind::Quad, Vec3(0.0f, 0.02f, -1.6f),
                   Vec3(3.2f, 1.0f, 6.0f), kCarpet, false);
    // The trim is 0.4 larger both ways, which leaves a gold border of 0.2 around the carpet. It
    // lies 0.005 lower so the carpet covers its middle.
    ShapeKit::Part(*chest, "CarpetTrim", ShapeKind::Quad, Vec3(0.0f, 0.015f, -1.6f),
                   Vec3(3.6f, 1.0f, 6.4f), kGold, false);
    ShapeKit::Part(*chest, "Body", ShapeKind::Box, Vec3(0.0f, 0.5f * kBody.y, 0.0f), kBody,
                   theme.crate);
    // Slightly taller and deeper than the body, so the band stands out instead of sharing its
    // faces.
    ShapeKit::Part(*chest, "Band", ShapeKind::Box, Vec3(0.0f, 0.5f * kBody.y, 0.0f),
                   Vec3(0.3f, kBody.y + 0.02f, kBody.z + 0.04f), kGold);
    ShapeKit::Part(*chest, "Lock", ShapeKind::Box, Vec3(0.0f, 0.78f, -0.5f * kBody.z - 0.05f),
                   Vec3(0.34f, 0.36f, 0.1f), kGold);
    // Covers the box alone, from the floor to 1 unit up; the lid may swing without moving it.
    chest->AddComponent<engine::BoxCollider>(kBody, Vec3(0.0f, 0.5f * kBody.y, 0.0f));

    GameObject* treasure = ShapeKit::Node(*chest, "Treasure", Vec3(0.0f, kBody.y, 0.0f));
    // Five coins at x -0.6 to 0.6 in steps of 0.3. The remainders vary height and depth, so the
    // row looks like a heap.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.6f + 0.3f * static_cast<float>(i);
        ShapeKit::Part(*treasure, "Coin", ShapeKind::Sphere,
                       Vec3(x, 0.08f + 0.05f * static_cast<float>(i % 2), 0.1f * (i % 3) - 0.1f),
                       Vec3(0.36f, 0.26f, 0.36f), kGold, false);
    }
    // The highest piece: it reaches 0.37 above the box and so fits under the closed lid, which is
    // 0.42 high.
    ShapeKit::Part(*treasure, "Gem", ShapeKind::Sphere, Vec3(0.15f, 0.22f, 0.0f), Vec3(0.3f),
                   theme.accent, false);

    // The hinge runs along the top back edge; the lid box hangs forward from it.
    GameObject* lid = ShapeKit::Node(*chest, "Lid", Vec3(0.0f, kBody.y, 0.5f * kBody.z));
    // Moved forward by half the depth, the closed lid lies centred over the box with an overhang
    // of 0.03 per side. Turning the "Lid" node swings it about the hinge.
    ShapeKit::Part(*lid, "LidBox", ShapeKind::Box, Vec3(0.0f, 0.5f * kLidHeight, -0.5f * kBody.z),
                   Vec3(kBody.x + 0.06f, kLidHeight, kBody.z + 0.06f),
                   ShapeKit::Shade(theme.crate, 1.12f));
    ShapeKit::Part(*lid, "LidBand", ShapeKind::Box, Vec3(0.0f, 0.5f * kLidHeight, -0.5f * kBody.z),
                   Vec3(0.32f, kLidHeight + 0.02f, kBody.z + 0.1f), kGold);

    // Stays idle until started. The burst of 40 plus 30 per second over 0.4 s makes about 52
    // coins, within the limit of 64.
    engine::ParticleSystem* burst = EffectBuilder::AddParticles(
        *EffectBuilder::UpwardEmitter(*chest, "CoinBurst", Vec3(0.0f, 1.2f, 0.0f)),
        {.duration = 0.4f,
         .looping = false,
         .playOnAwake = false,
         .startLifetime = 1.2f,
         .startSpeed = 4.5f,
         .startSize = 0.22f,
         .startColor = kGold,
         .burstCount = 40,
         .rateOverTime = 30.0f,
         .gravityModifier = 0.6f,
         .shape = engine::EmitShape::Cone,
         .shapeAngle = 30.0f,
         .shapeRadius = 0.4f,
         .maxParticles = 64});

    // `controller` is moved from here and must not be used further down.
    auto* animator = chest->AddComponent<engine::Animator>(std::move(controller));
    auto* look = chest->AddComponent<game::ChestLid>();
    look->animator = animator;
    look->lid = lid;
    look->treasure = treasure;
    look->burst = burst;
    return animator;
}

}  // namespace content
