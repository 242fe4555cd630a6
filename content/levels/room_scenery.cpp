/*
 * Dresses the surroundings of a room with props in the theme's style and colours. Build seeds one
 * Scatter from the room's name and passes it by reference through Piece into the props, so they
 * all draw from a single sequence: adding or removing a draw anywhere shifts whatever is placed
 * after it. Rows run along both sides, behind the far wall, beyond the gate's nook and below the
 * near wall. No colliders are added here, so the room's walls have to do the stopping.
 */
#include "content/levels/room_scenery.h"

#include <cmath>
#include <cstdint>

#include "content/kit/room_def.h"
#include "content/kit/shape_kit.h"
#include "content/kit/theme_def.h"
#include "content/levels/gate_builder.h"
#include "content/levels/room_template.h"
#include "engine/core/game_object.h"
#include "engine/core/string_hash.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

enum class Style { Trees, Cacti, Pines, LavaRocks, Crystals };

// Goes by the theme's name, matched exactly. A name not listed here falls through to trees, so a
// new theme gets those until it has a branch of its own.
Style StyleOf(const ThemeDef& theme) {
    if (theme.name == "Desert") {
        return Style::Cacti;
    }
    if (theme.name == "Frost") {
        return Style::Pines;
    }
    if (theme.name == "Lava") {
        return Style::LavaRocks;
    }
    if (theme.name == "Void") {
        return Style::Crystals;
    }
    return Style::Trees;
}

// A small generator of its own (see the class comment).
class Scatter {
public:
    // Zero must be replaced: shifting and xoring zero gives zero again, so each draw would return
    // the lower bound. From a nonzero seed the state never becomes zero.
    explicit Scatter(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    // Uniform on [a, b].
    float Range(float a, float b) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The remainder runs from 0 to 9999 and is divided by 9999, so both ends can be reached.
        // On [2.2, 3.2] a remainder of 5000 gives about 2.7.
        return a + (b - a) * static_cast<float>(state_ % 10000u) / 9999.0f;
    }

private:
    uint32_t state_;
};

// Parts are placed by their centre: the trunk, 1.1 tall and centred at 0.55, has its foot at the
// node. The crown reaches down to 0.75 and so overlaps the trunk's top at 1.1. Its random shade is
// passed on to the smaller sphere, which keeps the two matching.
void Tree(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme, Scatter& r) {
    GameObject* tree = ShapeKit::Node(root, "Tree", at);
    ShapeKit::Part(*tree, "Trunk", ShapeKind::Cylinder, Vec3(0.0f, 0.55f * scale, 0.0f),
                   Vec3(0.36f * scale, 1.1f * scale, 0.36f * scale), theme.trunk);
    const Color crown = ShapeKit::Shade(theme.foliage, r.Range(0.85f, 1.15f));
    ShapeKit::Part(*tree, "Crown", ShapeKind::Sphere, Vec3(0.0f, 1.7f * scale, 0.0f),
                   Vec3(1.9f * scale), crown);
    ShapeKit::Part(*tree, "CrownTop", ShapeKind::Sphere, Vec3(0.25f * scale, 2.35f * scale, -0.1f),
                   Vec3(1.1f * scale), ShapeKit::Shade(crown, 1.12f), false);
}

// A single part needs no node of its own, so it hangs directly on the root and adds `at` itself.
void Bush(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme) {
    ShapeKit::Part(root, "Bush", ShapeKind::Sphere, at + Vec3(0.0f, 0.35f * scale, 0.0f),
                   Vec3(1.3f * scale, 0.9f * scale, 1.2f * scale),
                   ShapeKit::Shade(theme.foliage, 0.9f));
}

void Cactus(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme) {
    GameObject* cactus = ShapeKit::Node(root, "Cactus", at);
    ShapeKit::Part(*cactus, "Stem", ShapeKind::Capsule, Vec3(0.0f, 1.0f * scale, 0.0f),
                   Vec3(0.6f * scale, 2.0f * scale, 0.6f * scale), theme.foliage);
    ShapeKit::Part(*cactus, "ArmLeft", ShapeKind::Capsule, Vec3(-0.45f * scale, 1.2f * scale, 0.0f),
                   Vec3(0.36f * scale, 0.9f * scale, 0.36f * scale),
                   ShapeKit::Shade(theme.foliage, 1.1f));
    ShapeKit::Part(*cactus, "ArmRight", ShapeKind::Capsule, Vec3(0.45f * scale, 0.9f * scale, 0.0f),
                   Vec3(0.32f * scale, 0.7f * scale, 0.32f * scale),
                   ShapeKit::Shade(theme.foliage, 1.1f));
}

void Pine(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme) {
    GameObject* pine = ShapeKit::Node(root, "Pine", at);
    ShapeKit::Part(*pine, "Trunk", ShapeKind::Cylinder, Vec3(0.0f, 0.4f * scale, 0.0f),
                   Vec3(0.3f * scale, 0.8f * scale, 0.3f * scale), theme.trunk);
    const float sizes[] = {1.8f, 1.35f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        // The layers are 0.8 tall but only 0.62 apart, so each overlaps the one below by 0.18 and
        // no gap opens between them. At scale 1 their centres are at 0.95, 1.57 and 2.19.
        const float y = (0.95f + 0.62f * static_cast<float>(i)) * scale;
        ShapeKit::Part(*pine, "Layer", ShapeKind::Sphere, Vec3(0.0f, y, 0.0f),
                       Vec3(sizes[i] * scale, 0.8f * scale, sizes[i] * scale), theme.foliage);
        ShapeKit::Part(*pine, "Snow", ShapeKind::Sphere, Vec3(0.0f, y + 0.22f * scale, 0.0f),
                       Vec3(0.7f * sizes[i] * scale, 0.35f * scale, 0.7f * sizes[i] * scale),
                       Color(0.96f, 0.98f, 1.0f, 1.0f), false);
    }
}

void LavaRock(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme, Scatter& r) {
    GameObject* rock = ShapeKit::Node(root, "LavaRock", at);
    rock->GetTransform().SetLocalRotation(engine::Euler(0.0f, r.Range(0.0f, 90.0f), 0.0f));
    ShapeKit::Part(*rock, "Spire", ShapeKind::Box, Vec3(0.0f, 0.9f * scale, 0.0f),
                   Vec3(0.9f * scale, 1.8f * scale, 0.8f * scale), theme.stone);
    ShapeKit::Part(*rock, "Shoulder", ShapeKind::Box, Vec3(0.55f * scale, 0.45f * scale, 0.2f),
                   Vec3(0.7f * scale, 0.9f * scale, 0.7f * scale),
                   ShapeKit::Shade(theme.stone, 1.2f));
    // Height and thickness are not scaled, only the footprint is: at scale 1.25 the ember is 0.625
    // across and still 0.2 thick. Its colour is the theme's foliage colour.
    ShapeKit::Part(*rock, "Ember", ShapeKind::Sphere, Vec3(-0.6f * scale, 0.12f, -0.4f * scale),
                   Vec3(0.5f * scale, 0.2f, 0.5f * scale), theme.foliage, false);
}

void Crystal(GameObject& root, const Vec3& at, float scale, const ThemeDef& theme, Scatter& r) {
    GameObject* crystal = ShapeKit::Node(root, "Crystal", at);
    // The turn is set on the node, so both shards lean together about its origin, by at most 12
    // degrees on each tilted axis.
    crystal->GetTransform().SetLocalRotation(
        engine::Euler(r.Range(-12.0f, 12.0f), r.Range(0.0f, 90.0f), r.Range(-12.0f, 12.0f)));
    ShapeKit::Part(*crystal, "Shard", ShapeKind::Box, Vec3(0.0f, 1.0f * scale, 0.0f),
                   Vec3(0.55f * scale, 2.0f * scale, 0.55f * scale), theme.foliage);
    ShapeKit::Part(*crystal, "Small", ShapeKind::Box, Vec3(0.5f * scale, 0.5f * scale, 0.1f),
                   Vec3(0.35f * scale, 1.0f * scale, 0.35f * scale), theme.accent);
}

// Uses up a different number of draws by style: a pine takes one, a lava rock two, a crystal four.
// The same room under another theme therefore gets its later pieces in other places too. The
// switch has no default, so a new Style needs a case here or nothing is placed for it.
void Piece(GameObject& root, const Vec3& at, Style style, const ThemeDef& theme, Scatter& r) {
    const float scale = r.Range(0.8f, 1.25f);
    switch (style) {
        case Style::Cacti:
            // About six pieces in ten are cacti; the rest are low dunes, which are centred on the
            // ground point and so show just their upper half above it.
            if (r.Range(0.0f, 1.0f) < 0.6f) {
                Cactus(root, at, scale, theme);
            } else {
                ShapeKit::Part(root, "Dune", ShapeKind::Sphere, at,
                               Vec3(2.6f * scale, 0.9f, 1.8f * scale),
                               ShapeKit::Shade(theme.outside, 1.08f), false);
            }
            return;
        case Style::Pines:
            Pine(root, at, scale, theme);
            return;
        case Style::LavaRocks:
            LavaRock(root, at, scale, theme, r);
            return;
        case Style::Crystals:
            Crystal(root, at, scale, theme, r);
            return;
        case Style::Trees:
            if (r.Range(0.0f, 1.0f) < 0.7f) {
                Tree(root, at, scale, theme, r);
            } else {
                Bush(root, at, scale, theme);
            }
            return;
    }
}

// Stands on top of the far wall, beside the gate.
void Torch(GameObject& root, float x, float z, const ThemeDef& theme) {
    GameObject* torch = ShapeKit::Node(root, "Torch", Vec3(x, RoomTemplate::kWallHeight, z));
    ShapeKit::Part(*torch, "Pole", ShapeKind::Cylinder, Vec3(0.0f, 0.45f, 0.0f),
                   Vec3(0.18f, 0.9f, 0.18f), theme.trunk);
    ShapeKit::Part(*torch, "Bowl", ShapeKind::Cylinder, Vec3(0.0f, 0.95f, 0.0f),
                   Vec3(0.42f, 0.18f, 0.42f), ShapeKit::Shade(theme.stone, 0.7f));
    ShapeKit::Part(*torch, "Flame", ShapeKind::Sphere, Vec3(0.0f, 1.2f, 0.0f),
                   Vec3(0.38f, 0.5f, 0.38f), theme.accent, false);
}

}  // namespace

void RoomScenery::Build(GameObject& root, const RoomDef& room, const ThemeDef& theme) {
    const float hw = room.HalfWidth();
    const float t = RoomTemplate::kWallThickness;
    const float nearZ = RoomDef::kNearZ;
    const float farZ = room.FarZ();
    // Rooms stand 250 units apart, so each room's land may reach well out without meeting the
    // next one's.
    ShapeKit::Part(root, "Land", ShapeKind::Box,
                   Vec3(0.0f, -0.46f, nearZ + 0.5f * room.depth + 4.0f),
                   Vec3(room.width + 60.0f, 0.4f, room.depth + 52.0f), theme.outside, false);

    Scatter r(engine::StringHash(room.name));
    const Style style = StyleOf(theme);
    // Measured from the outer face of the side wall. The draw added to it is never negative, so a
    // piece's centre stays at least 1.4 clear of the wall.
    const float sideX = hw + t + 1.4f;
    // Both sides share the walk along z, but each draws its own offsets, so the two rows do not
    // mirror each other. The step is drawn after the pair is placed.
    for (float z = nearZ - 6.0f; z < farZ + 12.0f; z += r.Range(2.2f, 3.2f)) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (sideX + r.Range(0.0f, 3.0f));
            Piece(root, Vec3(x, 0.0f, z + r.Range(-0.6f, 0.6f)), style, theme, r);
        }
    }
    // Beyond the far wall, clear of the gate's nook.
    const float beyond = farZ + t + GateBuilder::kNookDepth + t + 1.6f;
    for (float x = -hw - 2.0f; x <= hw + 2.0f; x += r.Range(2.0f, 3.0f)) {
        // The nook occupies this stretch. Skipping still runs the loop's step, so x moves on and
        // the loop ends.
        if (std::abs(x) < GateBuilder::kGapHalfWidth + 1.2f) {
            continue;
        }
        Piece(root, Vec3(x, 0.0f, farZ + t + 1.5f + r.Range(0.0f, 1.0f)), style, theme, r);
    }
    // Two rows across the full width, as the nook ends before this line. The first lies 0 to 2.5
    // past it and the second 4 to 6.5, so their centres stay at least 1.5 apart in depth; the 1.2
    // sideways shift staggers them.
    for (float x = -hw - 3.0f; x <= hw + 3.0f; x += r.Range(2.2f, 3.4f)) {
        Piece(root, Vec3(x, 0.0f, beyond + r.Range(0.0f, 2.5f)), style, theme, r);
        Piece(root, Vec3(x + 1.2f, 0.0f, beyond + 4.0f + r.Range(0.0f, 2.5f)), style, theme, r);
    }
    // Below the near wall, where the thumb rests: low pieces only.
    for (float x = -hw; x <= hw; x += r.Range(2.6f, 3.6f)) {
        // Calls Bush directly instead of Piece, so the theme's taller props cannot appear here,
        // whatever its style.
        Bush(root, Vec3(x, 0.0f, nearZ - t - 1.4f - r.Range(0.0f, 1.5f)), r.Range(0.7f, 1.0f),
             theme);
    }
    if (room.gate != RoomDef::GateKind::None) {
        // One torch on each side of the opening, 1.3 out from its edge and centred on the wall's
        // thickness.
        for (float side : {-1.0f, 1.0f}) {
            Torch(root, side * (GateBuilder::kGapHalfWidth + 1.3f), farZ + 0.5f * t, theme);
        }
    }
}

}  // namespace content
