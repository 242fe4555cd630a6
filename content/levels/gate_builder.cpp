/*
 * Builds a room's exit: posts, bars, a glow behind them, an opening burst and the gate component
 * that fits the room's kind. The kind decides the posts, the bars and the collider; the animator,
 * the sound, the burst and the glow are common to the kinds. The gate component and the GateBars
 * component share one animator, so the passage and its look follow the same state. The collider
 * sits on the gate object, not on the bars, so moving the bars leaves it in place.
 */
#include "content/levels/gate_builder.h"

#include "content/kit/room_def.h"
#include "content/kit/shape_kit.h"
#include "content/kit/theme_def.h"
#include "content/sound/sound_kit.h"
#include "content/templates/effect_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "game/run/fence_gate.h"
#include "game/run/final_gate.h"
#include "game/run/gate.h"
#include "game/run/gate_bars.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;
using GateKind = RoomDef::GateKind;

// Also the depth of the gate's collider and the point from which the glow on the floor starts.
constexpr float kWallThickness = 0.8f;
// Taller than any muzzle, so a closed gate stops every shot.
constexpr float kBarHeight = 3.0f;
constexpr Color kIron{0.20f, 0.21f, 0.25f, 1.0f};
constexpr Color kGold{1.0f, 0.78f, 0.26f, 1.0f};

void BuildPosts(GameObject& gate, const Color& post, const Color& cap, float height) {
    for (float side : {-1.0f, 1.0f}) {
        // With a half width of 1.6 the posts stand at x -1.9 and 1.9. A post 0.62 wide then has
        // its inner side at 1.59, right at the edge of the gap.
        const float x = side * (GateBuilder::kGapHalfWidth + 0.3f);
        ShapeKit::Part(gate, "Post", ShapeKind::Cylinder, Vec3(x, 0.5f * height, 0.0f),
                       Vec3(0.62f, height, 0.62f), post);
        ShapeKit::Part(gate, "PostBase", ShapeKind::Cylinder, Vec3(x, 0.12f, 0.0f),
                       Vec3(0.82f, 0.24f, 0.82f), ShapeKit::Shade(post, 0.8f));
        ShapeKit::Part(gate, "PostCap", ShapeKind::Sphere, Vec3(x, height + 0.12f, 0.0f),
                       Vec3(0.62f), cap);
    }
}

GameObject* BuildIronBars(GameObject& gate) {
    // The bars, spikes and rails hang on one node, so GateBars can handle them as a single object.
    GameObject* bars = ShapeKit::Node(gate, "Bars", Vec3(0.0f));
    for (int i = 0; i < 5; ++i) {
        // Gives x -1.2, -0.6, 0, 0.6 and 1.2, evenly spread over a gap that runs from -1.6 to 1.6.
        // A change of the gap's width needs new numbers here, while the rails below adapt.
        const float x = -1.2f + 0.6f * static_cast<float>(i);
        ShapeKit::Part(*bars, "Bar", ShapeKind::Box, Vec3(x, 1.0f, 0.0f), Vec3(0.14f, 2.0f, 0.14f),
                       kIron);
        ShapeKit::Part(*bars, "Spike", ShapeKind::Sphere, Vec3(x, 2.05f, 0.0f), Vec3(0.2f), kIron,
                       false);
    }
    for (float y : {0.55f, 1.45f}) {
        ShapeKit::Part(*bars, "Rail", ShapeKind::Box, Vec3(0.0f, y, 0.0f),
                       Vec3(2.0f * GateBuilder::kGapHalfWidth, 0.12f, 0.12f), kIron);
    }
    return bars;
}

GameObject* BuildFenceRails(GameObject& gate, const ThemeDef& theme) {
    // Has the same role as the iron bars but reaches only 0.83 high, and no collider comes with
    // it.
    GameObject* rails = ShapeKit::Node(gate, "Bars", Vec3(0.0f));
    for (float y : {0.35f, 0.75f}) {
        ShapeKit::Part(*rails, "Plank", ShapeKind::Box, Vec3(0.0f, y, 0.0f),
                       Vec3(2.0f * GateBuilder::kGapHalfWidth, 0.16f, 0.1f), theme.crate);
    }
    return rails;
}

GameObject* BuildGlow(GameObject& gate, const ThemeDef& theme) {
    GameObject* glow = ShapeKit::Node(gate, "Glow", Vec3(0.0f));
    // The wall's far face is at z 0.4 and the nook is 2.2 deep, so the quad is centred at 1.5 and
    // covers z 0.4 to 2.6, the whole floor of the nook.
    ShapeKit::Part(*glow, "Passage", ShapeKind::Quad,
                   Vec3(0.0f, 0.03f, 0.5f * kWallThickness + 0.5f * GateBuilder::kNookDepth),
                   Vec3(2.0f * GateBuilder::kGapHalfWidth, 1.0f, GateBuilder::kNookDepth),
                   theme.accent.WithAlpha(0.32f), false);
    // Stands just behind the wall and 0.1 short of the gap's edge on both sides, so it doesn't cut
    // into the walls.
    ShapeKit::Part(*glow, "Light", ShapeKind::Box, Vec3(0.0f, 1.0f, 0.6f),
                   Vec3(2.0f * GateBuilder::kGapHalfWidth - 0.2f, 2.0f, 0.06f),
                   theme.accent.WithAlpha(0.18f), false);
    return glow;
}

// The kinds whose closed bars block the gap with a solid collider.
template <typename GateKindT>
GateKindT* AddBarredGate(GameObject& gate) {
    // The box is 3.2 wide, 3 high and 0.8 deep, and its centre is raised by half the height to
    // rest on the floor. The bars that are seen are only about 2 high; this box is what blocks.
    const Vec3 barSize(2.0f * GateBuilder::kGapHalfWidth, kBarHeight, kWallThickness);
    auto* collider =
        gate.AddComponent<engine::BoxCollider>(barSize, Vec3(0.0f, 0.5f * kBarHeight, 0.0f));
    auto* barred = gate.AddComponent<GateKindT>();
    // The gate type must have an `obstacle` member that takes this collider. It is solid at first,
    // and the gate needs the pointer to open the way later.
    barred->obstacle = collider;
    return barred;
}

engine::ParticleSystem* BuildBurst(GameObject& gate, const Color& color) {
    GameObject* holder = ShapeKit::Node(gate, "OpenBurst", Vec3(0.0f, 1.2f, 0.0f));
    // Waits to be started by the gate. The particle limit equals the burst count, so raising one
    // without the other would cut the burst short.
    return EffectBuilder::AddParticles(*holder, {.duration = 0.2f,
                                                 .looping = false,
                                                 .playOnAwake = false,
                                                 .startLifetime = 0.9f,
                                                 .startSpeed = 3.2f,
                                                 .startSize = 0.2f,
                                                 .startColor = color,
                                                 .burstCount = 36,
                                                 .gravityModifier = 0.25f,
                                                 .shapeRadius = 0.8f,
                                                 .maxParticles = 36});
}

}  // namespace

game::GateBase* GateBuilder::Build(GameObject& room, const RoomDef& def, const ThemeDef& theme,
                                   float z,
                                   std::shared_ptr<const engine::AnimatorController> controller) {
    GameObject* gate = ShapeKit::Node(room, "Gate", Vec3(0.0f, 0.0f, z));
    // The controller is moved into the animator here; the later steps share the animator itself.
    auto* animator = gate->AddComponent<engine::Animator>(std::move(controller));
    SoundKit::PlayOnMessage(*gate, SoundKit::kGateOpeningMessage, SoundKit::kGate);
    game::GateBase* result = nullptr;
    GameObject* bars = nullptr;
    // Each case must set both `bars` and `result`, since `result` is used without a check after
    // the switch. A new kind needs a case of its own.
    switch (def.gate) {
        case GateKind::FinalGate: {
            BuildPosts(*gate, kGold, theme.accent, 2.4f);
            // The lintel is 4.6 wide, enough to cover both posts, and its underside at 2.3 sinks
            // 0.1 into their tops.
            ShapeKit::Part(*gate, "Lintel", ShapeKind::Box, Vec3(0.0f, 2.55f, 0.0f),
                           Vec3(2.0f * kGapHalfWidth + 1.4f, 0.5f, 0.7f), kGold);
            // The star's lower end, 3.15 - 0.35 = 2.8, just touches the top of the lintel.
            ShapeKit::Part(*gate, "Star", ShapeKind::Sphere, Vec3(0.0f, 3.15f, 0.0f), Vec3(0.7f),
                           theme.accent);
            bars = BuildIronBars(*gate);
            result = AddBarredGate<game::FinalGate>(*gate);
            break;
        }
        case GateKind::FenceGate: {
            BuildPosts(*gate, theme.trunk, theme.crate, 1.1f);
            bars = BuildFenceRails(*gate, theme);
            // A trigger reports the hero without stopping him, so the fence can be walked through
            // from the start.
            auto* volume = gate->AddComponent<engine::BoxCollider>(
                Vec3(2.0f * kGapHalfWidth, 2.0f, kWallThickness), Vec3(0.0f, 1.0f, 0.0f));
            volume->SetTrigger(true);
            result = gate->AddComponent<game::FenceGate>();
            break;
        }
        case GateKind::Gate:
        case GateKind::None: {
            // A room whose kind is None still gets the ordinary gate when this is called; leaving
            // the gate out is up to the caller.
            BuildPosts(*gate, ShapeKit::Shade(theme.wall, 1.15f), theme.accent, 2.2f);
            bars = BuildIronBars(*gate);
            result = AddBarredGate<game::Gate>(*gate);
            break;
        }
    }
    // From here on the steps are the same for each kind and go through the common base type.
    result->gateAnimator = animator;
    result->gateParticle = BuildBurst(*gate, theme.accent);
    auto* look = gate->AddComponent<game::GateBars>();
    // The same animator as the gate's, so the bars and the glow react to the state the gate sets.
    look->animator = animator;
    look->bars = bars;
    look->glow = BuildGlow(*gate, theme);
    return result;
}

}  // namespace content
