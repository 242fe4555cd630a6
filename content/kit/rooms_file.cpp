/*
 * Reads the room templates and refuses a document with a room that could not be played through.
 * Each room's plain values are taken first, then its obstacles, spawn points and enemies, and last
 * its kind, gate and enemies are weighed together. That order matters: size and gate decide where
 * obstacles may stand, and enemies are measured against the obstacles and need the spawn points
 * counted. The first failure ends the read with a message that names the room and the entry.
 */
#include "content/kit/rooms_file.h"

#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "content/kit/area_attacks_file.h"
#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"

namespace content {

namespace {

using Kind = RoomDef::Kind;
using GateKind = RoomDef::GateKind;

// The looks ReadObstacles accepts, compared with case. Its error message spells the same list out
// by hand, so a new look has to be added in both places.
constexpr std::array<std::string_view, 5> kLooks{"Crate", "Block", "Pillar", "Barrel", "Rock"};
// The lane to the gate stays open: this wide and this deep in front of the far wall.
constexpr float kGateLaneHalfWidth = 2.5f;
constexpr float kGateLaneDepth = 2.5f;
// Teleporting enemies need somewhere to go other than where they stand.
constexpr size_t kBeamSpawnPoints = 2;
// Every hit pushes an enemy 0.4 units away from the hero, and a standing enemy never walks
// back. Driven into a wall, or behind an obstacle that then takes every shot, it would be out
// of reach and the room could not be cleared. The game's standing enemies die within eight
// hits, so they keep this far from the walls (centre to wall) and from the obstacles (centre to
// the obstacle's edge). Bosses are not pushed.
constexpr float kStandingWallDistance = 3.0f;

// Matches the text exactly, in the spelling of the table, so rooms.json must write "Coridor" with
// one r. On false, kind keeps the value it had.
bool ParseKind(const std::string& text, Kind& kind) {
    constexpr std::array<std::pair<std::string_view, Kind>, 4> kKinds{{
        {"Room", Kind::Room},
        {"Coridor", Kind::Coridor},
        {"ChestRoom", Kind::ChestRoom},
        {"TutorialRoom", Kind::TutorialRoom},
    }};
    for (const auto& [name, k] : kKinds) {
        if (text == name) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Works like ParseKind. "None" is a gate value of its own and has to be written out; an empty text
// matches nothing and is refused.
bool ParseGate(const std::string& text, GateKind& gate) {
    constexpr std::array<std::pair<std::string_view, GateKind>, 4> kGates{{
        {"None", GateKind::None},
        {"Gate", GateKind::Gate},
        {"FinalGate", GateKind::FinalGate},
        {"FenceGate", GateKind::FenceGate},
    }};
    for (const auto& [name, g] : kGates) {
        if (text == name) {
            gate = g;
            return true;
        }
    }
    return false;
}

// Asked when DefinitionOf finds nothing. All four names are accepted as templates, but ReadEnemies
// treats just the mage and the shaman as standing enemies.
bool IsAreaEnemy(std::string_view name) {
    return name == AreaAttacksFile::kFlyer || name == AreaAttacksFile::kWretched ||
           name == AreaAttacksFile::kMage || name == AreaAttacksFile::kShaman;
}

// The definition behind an enemy name: enemies.json, then bosses.json; none for the
// built-in line and area enemies (which the caller accepts by name).
const EnemyDef* DefinitionOf(const GameData& data, std::string_view name) {
    // enemies.json wins when both files hold the name. For a boss, the result points into the boss
    // entry itself.
    if (const EnemyDef* def = data.FindEnemy(name)) {
        return def;
    }
    const BossDef* boss = data.FindBoss(name);
    return boss != nullptr ? &boss->enemy : nullptr;
}

// The point's y holds the room's z. Depth is measured from the near wall and not from the origin,
// so a 14 by 20 room with margin 0.5 takes x in -6.5..6.5 and z in -9.5..9.5, ends included.
bool Inside(const RoomDef& room, const engine::Vec2& at, float margin) {
    return std::fabs(at.x) <= room.HalfWidth() - margin && at.y >= RoomDef::kNearZ + margin &&
           at.y <= room.FarZ() - margin;
}

// Writes a point the way rooms.json does, for the error messages.
std::string PointText(const engine::Vec2& p) {
    auto text = [](float v) {
        // Rounds to hundredths, then cuts the zeros std::to_string pads with: 1.2 becomes
        // "1.200000" and then "1.2". The decimal point stops the cut, so 10 becomes "10." and then
        // "10" and keeps its own zero.
        std::string s = std::to_string(std::round(v * 100.0f) / 100.0f);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    return "[" + text(p.x) + ", " + text(p.y) + "]";
}

// Needs the room's width, depth and gate in def already, since the floor and gate lane tests use
// them. Accepted obstacles are added to def in file order.
bool ReadObstacles(DataEntry& room, RoomDef& def, std::string& error) {
    const engine::Vec2 heroStart(0.0f, RoomDef::kHeroStartZ);
    std::vector<engine::JsonReader> list = room.Objects("obstacles", false);
    for (size_t i = 0; i < list.size(); ++i) {
        // The label extends the room's own, giving for example: rooms[0] "Meadow" obstacles[1].
        DataEntry entry(list[i], RoomsFile::kFileName,
                        room.Entry() + " obstacles[" + std::to_string(i) + "]", error);
        entry.OnlyKeys({"look", "at", "size", "yaw"});
        RoomDef::Obstacle o;
        o.look = entry.String("look");
        o.at = entry.Point("at");
        o.size = entry.Vector("size");
        o.yaw = entry.Number("yaw", 0.0f, -RoomDef::kMaxYaw, RoomDef::kMaxYaw);
        // Stops before the checks below can judge values that were not read.
        if (!entry.Ok()) {
            return false;
        }
        bool known = false;
        for (std::string_view look : kLooks) {
            known = known || look == o.look;
        }
        if (!known) {
            return entry.Fail("unknown look '" + o.look +
                              "' (Crate, Block, Pillar, Barrel or Rock)");
        }
        if (o.size.x <= 0.0f || o.size.y <= 0.0f || o.size.z <= 0.0f) {
            return entry.Fail("size must be positive on every axis");
        }
        const float most = RoomDef::kMaxObstacleSize;
        if (o.size.x > most || o.size.y > most || o.size.z > most) {
            return entry.Fail("size must be at most " + std::to_string(static_cast<int>(most)) +
                              " units on every axis");
        }
        // With margin 0 just the centre has to be on the floor; the sides may reach past a wall.
        if (!Inside(def, o.at, 0.0f)) {
            return entry.Fail("stands at " + PointText(o.at) + ", outside the floor");
        }
        // Radius of the circle around the footprint, which holds at any yaw, so the angle need not
        // be considered. A 1.2 by 1.2 crate has a reach of about 0.85. For round looks it is wider
        // than the shape, which errs towards more room.
        const float reach = 0.5f * std::hypot(o.size.x, o.size.z);
        // For that crate the limit is 0.85 + 1.2 = 2.05 units, so a centre at [0, -5], 2 units
        // from the arrival spot, is refused.
        if (glm::distance(o.at, heroStart) < reach + RoomsFile::kHeroClearance) {
            return entry.Fail("covers the spot where the hero arrives " + PointText(heroStart));
        }
        // The lane is widened by the reach, so the centre alone can be tested. In a room 20 deep
        // the far wall is at z = 10 and the lane begins at 7.5; the crate is refused where |x| <
        // 3.35 and z > 6.65. A room without a gate has no lane to keep open.
        if (def.gate != GateKind::None && std::fabs(o.at.x) < kGateLaneHalfWidth + reach &&
            o.at.y > def.FarZ() - kGateLaneDepth - reach) {
            return entry.Fail("blocks the way to the gate");
        }
        def.obstacles.push_back(o);
    }
    // Catches a failure of the list read itself, where the loop may have had nothing to go
    // through.
    return room.Ok();
}

// Runs before ReadEnemies, which needs the finished count for teleporting enemies.
bool ReadSpawnPoints(DataEntry& room, RoomDef& def, std::string& error) {
    std::vector<engine::JsonReader> list = room.Objects("spawnPoints", false);
    for (size_t i = 0; i < list.size(); ++i) {
        DataEntry entry(list[i], RoomsFile::kFileName,
                        room.Entry() + " spawnPoints[" + std::to_string(i) + "]", error);
        entry.OnlyKeys({"at"});
        const engine::Vec2 at = entry.Point("at");
        if (!entry.Ok()) {
            return false;
        }
        // The half unit keeps whoever appears here from standing in a wall.
        if (!Inside(def, at, 0.5f)) {
            return entry.Fail("stands at " + PointText(at) + ", outside the floor");
        }
        def.spawnPoints.push_back(at);
    }
    return room.Ok();
}

// Needs def's obstacles and spawn points complete, and the enemies and bosses in data, because
// each enemy is judged against them.
bool ReadEnemies(DataEntry& room, RoomDef& def, const GameData& data, std::string& error) {
    const engine::Vec2 heroStart(0.0f, RoomDef::kHeroStartZ);
    std::vector<engine::JsonReader> list = room.Objects("enemies", false);
    bool teleporting = false;
    for (size_t i = 0; i < list.size(); ++i) {
        DataEntry entry(list[i], RoomsFile::kFileName,
                        room.Entry() + " enemies[" + std::to_string(i) + "]", error);
        entry.OnlyKeys({"template", "at", "yaw"});
        RoomDef::Enemy e;
        e.enemyTemplate = entry.String("template");
        e.at = entry.Point("at");
        // The default passed in is the struct's own 180, so an enemy without a yaw faces the
        // hero's side.
        e.yaw = entry.Number("yaw", e.yaw, -RoomDef::kMaxYaw, RoomDef::kMaxYaw);
        if (!entry.Ok()) {
            return false;
        }
        const EnemyDef* def2 = DefinitionOf(data, e.enemyTemplate);
        if (def2 == nullptr && !IsAreaEnemy(e.enemyTemplate)) {
            return entry.Fail("the template \"" + e.enemyTemplate +
                              "\" is no enemy of enemies.json, bosses.json or the line and "
                              "area enemies");
        }
        // Remembers a "Beam" mover, boss or not, for the spawn point check after the loop.
        teleporting = teleporting || (def2 != nullptr && def2->movement == "Beam");
        // Bosses are left out since hits do not push them. The mage and the shaman are matched by
        // name because they may have no definition whose movement could be read.
        const bool standing = data.FindBoss(e.enemyTemplate) == nullptr &&
                              ((def2 != nullptr && def2->movement == "Static") ||
                               e.enemyTemplate == AreaAttacksFile::kMage ||
                               e.enemyTemplate == AreaAttacksFile::kShaman);
        // Tested ahead of the plain floor test, so a standing enemy gets the message that explains
        // the larger distance. In a 14 by 20 room it leaves x in -4..4 and z in -7..7.
        if (standing && !Inside(def, e.at, kStandingWallDistance)) {
            return entry.Fail("a standing enemy at " + PointText(e.at) +
                              " is too near a wall: hits would push it out of reach");
        }
        for (const RoomDef::Obstacle& o : def.obstacles) {
            // Distance from the enemy's centre to the circle around the obstacle, the same circle
            // ReadObstacles uses. Beside a 1.2 by 1.2 crate a standing enemy's centre must be
            // about 3.85 units from the crate's centre.
            const float edge = glm::distance(e.at, o.at) - 0.5f * std::hypot(o.size.x, o.size.z);
            if (standing && edge < kStandingWallDistance) {
                return entry.Fail("a standing enemy at " + PointText(e.at) + " is too near the " +
                                  o.look + " at " + PointText(o.at) +
                                  ": hits would push it behind it, out of reach");
            }
        }
        if (!Inside(def, e.at, 0.5f)) {
            return entry.Fail("stands at " + PointText(e.at) + ", outside the floor");
        }
        // Exactly 4 units is allowed: [0, -3] passes, while [3, -5] is about 3.6 units away and is
        // refused.
        if (glm::distance(e.at, heroStart) < RoomsFile::kEnemyDistance) {
            return entry.Fail("stands closer than " +
                              std::to_string(static_cast<int>(RoomsFile::kEnemyDistance)) +
                              " units to where the hero arrives");
        }
        def.enemies.push_back(e);
    }
    // Reported on the room, because the shortage belongs to no single enemy entry.
    if (teleporting && def.spawnPoints.size() < kBeamSpawnPoints) {
        return room.Fail("holds a teleporting enemy but fewer than " +
                         std::to_string(kBeamSpawnPoints) + " spawn points");
    }
    return room.Ok();
}

// Rules that tie kind, gate and enemies together; it runs last because the enemy list must be
// complete. A ChestRoom returns early, so the tests below it apply to the other kinds.
bool CheckKind(DataEntry& room, const RoomDef& def) {
    if (def.kind == Kind::ChestRoom) {
        if (def.gate != GateKind::None) {
            return room.Fail("a ChestRoom ends the run and takes no gate (gate \"None\")");
        }
        if (!def.enemies.empty()) {
            return room.Fail("a ChestRoom holds no enemies: it ends the run as it opens");
        }
        return true;
    }
    if (def.gate == GateKind::None) {
        return room.Fail("only a ChestRoom may go without a gate");
    }
    if (def.gate == GateKind::FenceGate && !def.enemies.empty()) {
        return room.Fail("a FenceGate never closes the way, so its room must hold no enemies");
    }
    return true;
}

}  // namespace

// Appends to data.rooms as it goes. On false, the rooms before the failing one have already been
// added, so the caller must not use the list.
bool RoomsFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"rooms"});
    std::vector<engine::JsonReader> entries = file.Objects("rooms", true);
    if (!file.Ok()) {
        return false;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry room(entries[i], kFileName, "rooms[" + std::to_string(i) + "]", error);
        // A fresh definition per room, so optional values left out fall back to the struct's
        // defaults and nothing carries over from the room before.
        RoomDef def;
        def.name = room.String("name");
        // From here on, messages carry the name as well as the index, and the labels of nested
        // entries are built from this one.
        room.SetEntry(room.Entry() + " \"" + def.name + "\"");
        room.OnlyKeys({"name", "kind", "gate", "width", "depth", "obstacles", "spawnPoints",
                       "enemies", "hint"});
        const std::string kind = room.String("kind");
        const std::string gate = room.String("gate");
        def.width = room.Number("width", def.width, RoomDef::kMinWidth, RoomDef::kMaxWidth);
        def.depth = room.Number("depth", def.depth, RoomDef::kMinDepth, RoomDef::kMaxDepth);
        def.hint = room.String("hint", "");
        if (!room.Ok()) {
            return false;
        }
        if (def.name.empty()) {
            return room.Fail("the name is empty");
        }
        // insert reports false in second when the name is already in the set. Levels list rooms by
        // name, so a name must mean one room.
        if (!names.insert(def.name).second) {
            return room.Fail("the name is already taken by an earlier room");
        }
        if (!ParseKind(kind, def.kind)) {
            return room.Fail("unknown kind '" + kind +
                             "' (Room, Coridor, ChestRoom or TutorialRoom)");
        }
        if (!ParseGate(gate, def.gate)) {
            return room.Fail("unknown gate '" + gate + "' (Gate, FinalGate, FenceGate or None)");
        }
        // The calls run left to right and stop at the first false, which keeps the order that the
        // later readers depend on.
        if (!ReadObstacles(room, def, error) || !ReadSpawnPoints(room, def, error) ||
            !ReadEnemies(room, def, data, error) || !CheckKind(room, def)) {
            return false;
        }
        data.rooms.push_back(std::move(def));
    }
    return true;
}

}  // namespace content
