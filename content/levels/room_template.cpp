/*
 * Builds a complete room under a root object from its definition, theme and level. Build is the
 * way in: AddRoom picks the component for the room's kind first, because later steps store spawn
 * points, gate, chest animator and enemies in it. Shapes are placed by their centre, hence the
 * many halves, with x across the room, z running from the near wall to the far one, and the
 * floor's top at y 0. The level's difficulty enters through ScaleEnemy, applied to each placed
 * enemy.
 */
#include "content/levels/room_template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "content/kit/level_def.h"
#include "content/kit/room_def.h"
#include "content/kit/shape_kit.h"
#include "content/kit/theme_def.h"
#include "content/levels/chest_builder.h"
#include "content/levels/gate_builder.h"
#include "content/levels/room_scenery.h"
#include "content/templates/hero_template.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_base.h"
#include "game/run/chest_room.h"
#include "game/run/coridor.h"
#include "game/run/gate_base.h"
#include "game/run/room.h"
#include "game/run/tutorial_room.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;
using Kind = RoomDef::Kind;
using GateKind = RoomDef::GateKind;

constexpr float kT = RoomTemplate::kWallThickness;
constexpr float kCapHeight = 0.18f;
constexpr float kTile = 2.0f;  // floor tile pitch, units
// World canvases are laid out in canvas units; 100 of them make one world unit.
constexpr float kCanvasScale = 0.01f;

// The Room case breaks out to the last return, which also catches a kind without a case, so such a
// room still gets a component. Build relies on ChestRoom giving a game::ChestRoom.
game::RoomBase* AddRoom(GameObject& root, const RoomDef& def) {
    switch (def.kind) {
        case Kind::Coridor:
            return root.AddComponent<game::Coridor>();
        case Kind::ChestRoom:
            return root.AddComponent<game::ChestRoom>();
        case Kind::TutorialRoom: {
            auto* room = root.AddComponent<game::TutorialRoom>();
            // A borrowed pointer into the engine's storage system, which must outlive the room.
            room->preferences = &root.GetEngine().GetSystem<engine::StorageSystem>().Prefs();
            return room;
        }
        case Kind::Room:
            break;
    }
    return root.AddComponent<game::Room>();
}

// A wall piece: drawn `kWallHeight` tall with a lighter cap, solid up to the collider height.
// The collider reaches `kWallDepth` outwards beyond the drawn wall: an enemy pushed into a
// wall by hits has nowhere to go but back into the room, since a move that starts inside a
// collider is not stopped by it.
void Wall(GameObject& root, const char* name, const Vec3& at, float sizeX, float sizeZ,
          const Vec3& outward, const ThemeDef& theme) {
    GameObject* wall = ShapeKit::Node(root, name, at);
    // `outward` must be a unit vector along x or z, so that one side of the box grows by the wall
    // depth. Moving the centre by half of it keeps the inner face where the drawn wall has it.
    // With a sizeX of 1, a depth of 4 and outward to the left, the box is 5 wide and centred at
    // -2, reaching from -4.5 to 0.5.
    const Vec3 solid(sizeX + std::abs(outward.x) * RoomTemplate::kWallDepth,
                     RoomTemplate::kWallColliderHeight,
                     sizeZ + std::abs(outward.z) * RoomTemplate::kWallDepth);
    wall->AddComponent<engine::BoxCollider>(
        solid, Vec3(0.0f, 0.5f * RoomTemplate::kWallColliderHeight, 0.0f) +
                   outward * (0.5f * RoomTemplate::kWallDepth));
    ShapeKit::Part(*wall, "Body", ShapeKind::Box,
                   Vec3(0.0f, 0.5f * RoomTemplate::kWallHeight, 0.0f),
                   Vec3(sizeX, RoomTemplate::kWallHeight, sizeZ), theme.wall);
    // Overhangs the body by 0.06 on each side and rests on its top.
    ShapeKit::Part(*wall, "Cap", ShapeKind::Box,
                   Vec3(0.0f, RoomTemplate::kWallHeight + 0.5f * kCapHeight, 0.0f),
                   Vec3(sizeX + 0.12f, kCapHeight, sizeZ + 0.12f), theme.wallTop);
}

void BuildFloor(GameObject& root, const RoomDef& def, const ThemeDef& theme) {
    const float centreZ = RoomDef::kNearZ + 0.5f * def.depth;
    // Under the walls too, so nothing shows through at the joints.
    const Vec3 size(def.width + 2.0f * kT, 0.5f, def.depth + 2.0f * kT);
    // Half a unit thick and centred at -0.25, which puts the walking surface at y 0, the height
    // that walls, obstacles and enemies are placed at.
    GameObject* floor = ShapeKit::Part(root, "Floor", ShapeKind::Box, Vec3(0.0f, -0.25f, centreZ),
                                       size, theme.floor, false);
    // Under the walls' whole depth: whatever strays into a wall still stands on ground.
    floor->AddComponent<engine::BoxCollider>(
        size + Vec3(2.0f * RoomTemplate::kWallDepth, 0.0f, 2.0f * RoomTemplate::kWallDepth));
    floor->SetLayer(HeroTemplate::kGroundLayer);

    // Whole tiles only. A width of 15 gives 7 columns with centres from -6 to 6 and a bare strip
    // of 0.5 at each side. Rows are counted from the near wall, so leftover depth ends up at the
    // far end.
    const int columns = static_cast<int>(std::floor(def.width / kTile));
    const int rows = static_cast<int>(std::floor(def.depth / kTile));
    const float x0 = -0.5f * kTile * static_cast<float>(columns - 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Only every second square gets a quad; the plain floor between them makes up the
            // other colour of the checkerboard.
            if ((row + column) % 2 != 0) {
                continue;
            }
            // Lifted 0.01 so that the tile does not flicker against the floor in the same plane.
            // The start pad's top, at 0.025, clears the tiles in turn.
            const Vec3 at(x0 + kTile * static_cast<float>(column), 0.01f,
                          RoomDef::kNearZ + 0.5f * kTile + kTile * static_cast<float>(row));
            ShapeKit::Part(root, "Tile", ShapeKind::Quad, at,
                           Vec3(kTile - 0.08f, 1.0f, kTile - 0.08f), theme.floorTile, false);
        }
    }
    // The spot where the hero arrives in every room.
    ShapeKit::Part(root, "StartPad", ShapeKind::Cylinder, Vec3(0.0f, 0.015f, RoomDef::kHeroStartZ),
                   Vec3(1.6f, 0.02f, 1.6f), ShapeKit::Shade(theme.floorTile, 0.9f), false);
}

void BuildWalls(GameObject& root, const RoomDef& def, const ThemeDef& theme) {
    const float hw = def.HalfWidth();
    const float nearZ = RoomDef::kNearZ;
    const float farZ = def.FarZ();
    // Long enough to cover both corners. The near and far walls extend by the same thickness, so
    // they overlap there and leave no gap.
    const float sideLength = def.depth + 2.0f * kT;
    const Vec3 left(-1.0f, 0.0f, 0.0f);
    const Vec3 right(1.0f, 0.0f, 0.0f);
    const Vec3 back(0.0f, 0.0f, 1.0f);
    Wall(root, "WallLeft", Vec3(-hw - 0.5f * kT, 0.0f, nearZ + 0.5f * def.depth), kT, sideLength,
         left, theme);
    Wall(root, "WallRight", Vec3(hw + 0.5f * kT, 0.0f, nearZ + 0.5f * def.depth), kT, sideLength,
         right, theme);
    Wall(root, "WallNear", Vec3(0.0f, 0.0f, nearZ - 0.5f * kT), def.width + 2.0f * kT, kT,
         Vec3(0.0f, 0.0f, -1.0f), theme);
    const float farWallZ = farZ + 0.5f * kT;
    if (def.gate == GateKind::None) {
        Wall(root, "WallFar", Vec3(0.0f, 0.0f, farWallZ), def.width + 2.0f * kT, kT, back, theme);
        return;
    }
    const float gap = GateBuilder::kGapHalfWidth;
    // From the edge of the opening to the outer face of the side wall. With a half width of 7, a
    // thickness of 1 and a gap of 2 the piece is 6 long, centred at 5, and spans 2 to 8. The room
    // must be wide enough to keep this positive.
    const float segment = hw + kT - gap;
    for (float side : {-1.0f, 1.0f}) {
        Wall(root, side < 0.0f ? "WallFarLeft" : "WallFarRight",
             Vec3(side * (gap + 0.5f * segment), 0.0f, farWallZ), segment, kT, back, theme);
        // The nook's side walls have their inner faces in line with the opening and start at the
        // back of the far wall. The back piece below is wide enough to close off both.
        Wall(root, side < 0.0f ? "NookLeft" : "NookRight",
             Vec3(side * (gap + 0.5f * kT), 0.0f, farZ + kT + 0.5f * GateBuilder::kNookDepth), kT,
             GateBuilder::kNookDepth, side < 0.0f ? left : right, theme);
    }
    Wall(root, "NookBack", Vec3(0.0f, 0.0f, farZ + kT + GateBuilder::kNookDepth + 0.5f * kT),
         2.0f * (gap + kT), kT, back, theme);
    const Vec3 nookFloor(2.0f * gap, 0.5f, GateBuilder::kNookDepth + kT);
    GameObject* floor =
        ShapeKit::Part(root, "NookFloor", ShapeKind::Box,
                       Vec3(0.0f, -0.25f, farZ + 0.5f * (GateBuilder::kNookDepth + kT) + 0.5f * kT),
                       nookFloor, ShapeKit::Shade(theme.floor, 0.85f), false);
    floor->SetLayer(HeroTemplate::kGroundLayer);
    // The nook is only seen: right behind the gate it is solid, so neither the hero (who is
    // moved on as it touches the open gate) nor a pushed enemy can go further.
    GameObject* plug = ShapeKit::Node(root, "NookPlug", Vec3(0.0f, 0.0f, farZ + kT));
    // The node sits at the back face of the far wall and the offset moves the box wholly behind
    // it, so the opening itself stays free. The box runs on through the nook's back wall.
    plug->AddComponent<engine::BoxCollider>(
        Vec3(2.0f * gap, RoomTemplate::kWallColliderHeight, GateBuilder::kNookDepth + kT),
        Vec3(0.0f, 0.5f * RoomTemplate::kWallColliderHeight,
             0.5f * (GateBuilder::kNookDepth + kT)));
}

// `look` picks both the drawing and the collider, and a look that is not named here becomes a
// rock. The definition's positions are flat: their y is the room's z.
void BuildObstacle(GameObject& root, const RoomDef::Obstacle& o, const ThemeDef& theme) {
    GameObject* obstacle = ShapeKit::Node(root, o.look, Vec3(o.at.x, 0.0f, o.at.y));
    obstacle->GetTransform().SetLocalRotation(engine::Euler(0.0f, o.yaw, 0.0f));
    const Vec3& s = o.size;
    if (o.look == "Crate" || o.look == "Block") {
        const Color& color = o.look == "Crate" ? theme.crate : theme.stone;
        // The collider is at least 2 tall while the drawing keeps its own height: a crate 0.8 high
        // is solid from 0 to 2. Both boxes start at the floor.
        obstacle->AddComponent<engine::BoxCollider>(Vec3(s.x, std::max(s.y, 2.0f), s.z),
                                                    Vec3(0.0f, 0.5f * std::max(s.y, 2.0f), 0.0f));
        ShapeKit::Part(*obstacle, "Body", ShapeKind::Box, Vec3(0.0f, 0.5f * s.y, 0.0f), s, color);
        ShapeKit::Part(*obstacle, "Top", ShapeKind::Quad, Vec3(0.0f, s.y + 0.005f, 0.0f),
                       Vec3(0.78f * s.x, 1.0f, 0.78f * s.z), ShapeKit::Shade(color, 1.12f), false);
        if (o.look == "Crate") {
            ShapeKit::Part(*obstacle, "Slat", ShapeKind::Box, Vec3(0.0f, 0.5f * s.y, 0.0f),
                           Vec3(s.x + 0.02f, 0.16f * s.y, s.z + 0.02f),
                           ShapeKit::Shade(color, 0.78f), false);
        }
        return;
    }
    if (o.look == "Pillar" || o.look == "Barrel") {
        const Color& color = o.look == "Pillar" ? theme.stone : theme.crate;
        // The collider is round, so it takes the wider of the two sides; a body with unequal sides
        // is narrower than its collider along the other axis.
        const float radius = 0.5f * std::max(s.x, s.z);
        // A capsule cannot be shorter than its own diameter, hence the second term. A size of 3 by
        // 1 by 3 gives radius 1.5 and height 3, although only 1 unit is drawn.
        const float height = std::max({s.y, 2.0f * radius, 2.0f});
        obstacle->AddComponent<engine::CapsuleCollider>(radius, height,
                                                        Vec3(0.0f, 0.5f * height, 0.0f));
        ShapeKit::Part(*obstacle, "Body", ShapeKind::Cylinder, Vec3(0.0f, 0.5f * s.y, 0.0f), s,
                       color);
        const Color trim = ShapeKit::Shade(color, o.look == "Pillar" ? 1.15f : 0.7f);
        const float ring = o.look == "Pillar" ? 1.25f : 1.06f;
        // A pillar has its rings 0.1 from foot and top, like a base and a capital; a barrel has
        // its hoops at a quarter and three quarters of its height.
        for (float y : {o.look == "Pillar" ? 0.1f : 0.25f * s.y,
                        o.look == "Pillar" ? s.y - 0.1f : 0.75f * s.y}) {
            ShapeKit::Part(*obstacle, "Ring", ShapeKind::Cylinder, Vec3(0.0f, y, 0.0f),
                           Vec3(ring * s.x, 0.2f, ring * s.z), trim, false);
        }
        return;
    }
    // Rock: a sphere half sunk into the floor.
    const float radius = 0.5f * std::max(s.x, s.z);
    // Collider and body share a centre, but the collider is a true sphere. For a flat rock of 2 by
    // 1 by 2 it reaches up to 1.35, while the drawn body ends at 0.85.
    obstacle->AddComponent<engine::SphereCollider>(radius, Vec3(0.0f, 0.35f * s.y, 0.0f));
    ShapeKit::Part(*obstacle, "Body", ShapeKind::Sphere, Vec3(0.0f, 0.35f * s.y, 0.0f), s,
                   theme.stone);
    ShapeKit::Part(*obstacle, "Pebble", ShapeKind::Sphere, Vec3(0.45f * s.x, 0.1f, -0.35f * s.z),
                   0.35f * s, ShapeKit::Shade(theme.stone, 0.85f), false);
}

void BuildSpawnPoints(GameObject& root, game::RoomBase& room, const RoomDef& def,
                      const ThemeDef& theme) {
    // The points are added in the order of the definition. The core disc lies 0.01 higher than the
    // rune, so it stays visible on top of it.
    for (const engine::Vec2& at : def.spawnPoints) {
        GameObject* point = ShapeKit::Node(root, "SpawnPoint", Vec3(at.x, 0.0f, at.y));
        ShapeKit::Part(*point, "Rune", ShapeKind::Cylinder, Vec3(0.0f, 0.02f, 0.0f),
                       Vec3(1.3f, 0.02f, 1.3f), theme.accent.WithAlpha(0.35f), false);
        ShapeKit::Part(*point, "RuneCore", ShapeKind::Cylinder, Vec3(0.0f, 0.03f, 0.0f),
                       Vec3(0.7f, 0.02f, 0.7f), theme.accent.WithAlpha(0.5f), false);
        room.spawnPoints->emplace_back(point);
    }
}

void BuildEnemies(GameObject& root, game::RoomBase& room, const RoomDef& def,
                  const LevelDef& level) {
    engine::Engine& engine = root.GetEngine();
    for (const RoomDef::Enemy& placed : def.enemies) {
        GameObject* enemyObject =
            engine.Instantiate(placed.enemyTemplate, Vec3(placed.at.x, 0.0f, placed.at.y),
                               engine::Euler(0.0f, placed.yaw, 0.0f), &root.GetTransform());
        game::EnemyBase* enemy =
            enemyObject != nullptr ? enemyObject->GetComponent<game::EnemyBase>() : nullptr;
        // Covers both a template that yields no object and an object without an EnemyBase. The
        // room is still usable, so this is a warning and the loop goes on.
        if (enemy == nullptr) {
            engine.GetLog().Warning("Room \"" + def.name + "\": \"" + placed.enemyTemplate +
                                    "\" gives no enemy; the room goes without it");
            // An object that is no enemy would otherwise stay in the room without being in its
            // enemy list.
            if (enemyObject != nullptr) {
                engine.Destroy(enemyObject);
            }
            continue;
        }
        // Scaled before the room receives it, and once per placed enemy, since the factors
        // multiply whatever is already there.
        RoomTemplate::ScaleEnemy(*enemy, level);
        room.enemyList->emplace_back(enemy);
    }
}

// Words on a plate on the floor ahead of the hero: far enough ahead that the hero's bar,
// which floats above the hero, never lies over them, and wrapped (smaller if need be) inside
// the plate.
void BuildHint(GameObject& root, const RoomDef& def) {
    GameObject* hint = ShapeKit::Node(root, "Hint", Vec3(0.0f, 0.04f, RoomDef::kHeroStartZ + 5.2f));
    // Canvases face along their forward: this one looks down into the floor, its top away
    // from the camera, so the words read upright from above.
    hint->GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    // At this scale the plate of 900 by 300 is 9 by 3 world units. Centred 5.2 ahead of the hero's
    // spot, it covers 3.7 to 6.7 ahead. The text box is smaller, leaving a margin of 40 canvas
    // units at the sides and 25 at top and bottom.
    hint->GetTransform().SetLocalScale(Vec3(kCanvasScale));
    auto* canvas = hint->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    hint->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(900.0f, 300.0f));
    auto* plate = hint->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->color = Color(0.06f, 0.08f, 0.16f, 0.55f);
    plate->raycastTarget = false;
    GameObject* text = root.GetEngine().CreateObject("Text", &hint->GetTransform());
    text->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(820.0f, 250.0f));
    auto* label = text->AddComponent<engine::Label>();
    label->text = def.hint;
    label->fontSize = 88.0f;
    label->shrinkToFit = true;
    label->bold = true;
    label->color = Color(1.0f, 1.0f, 1.0f, 0.92f);
    label->alignment = engine::Label::Alignment::MiddleCenter;
}

}  // namespace

// Registration and the level's room lists both use this name and must agree on it. The scene is
// part of it because a room shared by two levels has a separate template in each, with that
// level's theme and enemy strength.
std::string RoomTemplate::TemplateName(std::string_view scene, std::string_view room) {
    return std::string(scene) + "/" + std::string(room);
}

// Must run once per enemy: the factors multiply the current values, so a second call with a health
// factor of 2 would give four times the health.
void RoomTemplate::ScaleEnemy(game::EnemyBase& enemy, const LevelDef& level) {
    game::EnemyStats& stats = enemy.enemyStats;
    stats.maxHealth *= level.enemyHealth;
    // Set after the maximum is scaled, so the enemy starts at full health.
    stats.currentHealth = stats.maxHealth;
    stats.damage *= level.enemyDamage;
    enemy.enemyCollisionDamage *= level.enemyDamage;
    // An enemy without gold stays without it, while one that has some keeps at least 1: 3 gold at
    // a factor of 0.1 gives 0.3, rounds to 0 and is raised to 1. The upper limit is exact in
    // double; as a float it would round up past what int32_t holds.
    if (enemy.killReward.gold > 0) {
        // In double and clamped: a huge reward must not wrap negative and end up as 1.
        const double scaled = std::round(static_cast<double>(enemy.killReward.gold) *
                                         static_cast<double>(level.enemyGold));
        enemy.killReward.gold = static_cast<int32_t>(
            std::clamp(scaled, 1.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
    }
}

// Expects room, level and theme to be set, as all three are dereferenced without a test. The
// component comes first because the steps below write into it.
void RoomTemplate::Build(GameObject& root, const RoomBuild& build) {
    const RoomDef& def = *build.room;
    const ThemeDef& theme = *build.theme;
    game::RoomBase* room = AddRoom(root, def);
    BuildFloor(root, def, theme);
    BuildWalls(root, def, theme);
    for (const RoomDef::Obstacle& o : def.obstacles) {
        BuildObstacle(root, o, theme);
    }
    BuildSpawnPoints(root, *room, def, theme);
    // BuildWalls leaves the opening, and RoomScenery sets its torches, on this same condition. The
    // three must stay in step, or a gate would stand inside a solid wall.
    if (def.gate != GateKind::None) {
        room->roomGate =
            GateBuilder::Build(root, def, theme, def.FarZ() + 0.5f * kT, build.gateController);
    }
    if (def.kind == Kind::ChestRoom) {
        engine::Animator* chest =
            ChestBuilder::Build(root, theme, def.FarZ() - 4.0f, build.chestController);
        // The cast is valid because AddRoom created a game::ChestRoom for this very kind; if that
        // mapping changes, this line must change with it.
        static_cast<game::ChestRoom*>(room)->chestAnimator = chest;
    }
    BuildEnemies(root, *room, def, *build.level);
    if (!def.hint.empty()) {
        BuildHint(root, def);
    }
    RoomScenery::Build(root, def, theme);
}

}  // namespace content
