/*
 * Reads the themes and then the level scenes into the data, checking each level against what is
 * already there. The order matters: rooms must be loaded before this runs, and themes before
 * levels, because levels refer to both by name. Each level is checked on its own first, its room
 * lists by CheckRooms, and appended. Once all are in, a last pass looks for the required scenes
 * and compares the difficulty of neighbouring levels. The first problem ends the read, leaving the
 * entries accepted so far in the data.
 */
#include "content/kit/levels_file.h"

#include <set>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"

namespace content {

namespace {

using Kind = RoomDef::Kind;
using GateKind = RoomDef::GateKind;

// Appends each theme once its name and colours have passed. The closing file.Ok() also reports a
// problem with the "themes" list itself, in which case the loop may have had nothing to visit.
bool ReadThemes(DataEntry& file, GameData& data, std::string& error) {
    std::vector<engine::JsonReader> entries = file.Objects("themes", true);
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry entry(entries[i], LevelsFile::kFileName, "themes[" + std::to_string(i) + "]",
                        error);
        ThemeDef t;
        t.name = entry.String("name");
        entry.SetEntry(entry.Entry() + " \"" + t.name + "\"");
        entry.OnlyKeys({"name", "background", "outside", "floor", "floorTile", "wall", "wallTop",
                        "crate", "stone", "foliage", "trunk", "accent"});
        t.background = entry.Colour("background");
        t.outside = entry.Colour("outside");
        t.floor = entry.Colour("floor");
        t.floorTile = entry.Colour("floorTile");
        t.wall = entry.Colour("wall");
        t.wallTop = entry.Colour("wallTop");
        t.crate = entry.Colour("crate");
        t.stone = entry.Colour("stone");
        t.foliage = entry.Colour("foliage");
        t.trunk = entry.Colour("trunk");
        t.accent = entry.Colour("accent");
        if (!entry.Ok()) {
            return false;
        }
        // An empty name stops the test before the insert, so only real names enter the set.
        if (t.name.empty() || !names.insert(t.name).second) {
            return entry.Fail("the name is empty or already taken by an earlier theme");
        }
        data.themes.push_back(std::move(t));
    }
    return file.Ok();
}

// A room ends the run through its kind or through its gate; either one is enough.
bool EndsTheRun(const RoomDef& room) {
    return room.kind == Kind::ChestRoom || room.gate == GateKind::FinalGate;
}

// Checks the tier lists, their draw counts and the boss rooms of one level. It resolves names
// through data.FindRoom, and the level itself is not yet in the data.
bool CheckRooms(DataEntry& entry, const LevelDef& level, const GameData& data) {
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers are indexed from 0 in the arrays but from 1 in the file, so index 0 reports as
        // "tier1Rooms".
        const std::string key = "tier" + std::to_string(tier + 1) + "Rooms";
        std::set<std::string, std::less<>> seen;
        for (const std::string& name : level.tierRooms[static_cast<size_t>(tier)]) {
            const RoomDef* room = data.FindRoom(name);
            // Must come before the checks below, which dereference the room.
            if (room == nullptr) {
                return entry.Fail(key + " names the room \"" + name +
                                  "\", which rooms.json does not hold");
            }
            // The set is new for each tier, so a room may appear in several tiers but only once
            // within each.
            if (!seen.insert(name).second) {
                return entry.Fail(key + " lists the room \"" + name + "\" twice");
            }
            if (EndsTheRun(*room)) {
                return entry.Fail(key + ": the room \"" + name +
                                  "\" ends the run, so only bossRooms may hold it");
            }
            if (room->kind == Kind::TutorialRoom && !level.IsTutorial()) {
                return entry.Fail(key + ": the TutorialRoom \"" + name +
                                  "\" belongs in the tutorial only");
            }
        }
        const int32_t number = level.tierRoomNumbers[static_cast<size_t>(tier)];
        const auto size = static_cast<int32_t>(level.tierRooms[static_cast<size_t>(tier)].size());
        // With two rooms listed, 0 to 2 are accepted and 3 is refused. An empty tier therefore has
        // to state 0.
        if (number < 0 || number > size) {
            return entry.Fail("tier" + std::to_string(tier + 1) + "RoomNumbers is " +
                              std::to_string(number) + " but must lie between 0 and the " +
                              std::to_string(size) + " rooms of " + key);
        }
    }
    if (level.bossRooms.empty()) {
        return entry.Fail("bossRooms must hold at least one room: it ends the level");
    }
    for (const std::string& name : level.bossRooms) {
        const RoomDef* room = data.FindRoom(name);
        if (room == nullptr) {
            return entry.Fail("bossRooms names the room \"" + name +
                              "\", which rooms.json does not hold");
        }
        // The condition picks its rule by level: the tutorial accepts a ChestRoom alone, so a
        // FinalGate on another kind of room is not enough there, while numbered levels accept
        // either ending.
        if (level.IsTutorial() ? room->kind != Kind::ChestRoom : !EndsTheRun(*room)) {
            return entry.Fail("bossRooms: the room \"" + name + "\" does not end the run (" +
                              (level.IsTutorial() ? "the tutorial ends in a ChestRoom"
                                                  : "it needs a FinalGate or to be a ChestRoom") +
                              ")");
        }
    }
    return true;
}

}  // namespace

bool LevelsFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"themes", "levels"});
    // Themes come first because each level's theme is looked up in data.themes below.
    if (!ReadThemes(file, data, error)) {
        return false;
    }
    std::vector<engine::JsonReader> entries = file.Objects("levels", true);
    // Covers a missing or malformed list. A list with no entries is caught further down, when
    // "Level1" is not found.
    if (!file.Ok()) {
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry entry(entries[i], kFileName, "levels[" + std::to_string(i) + "]", error);
        LevelDef level;
        level.scene = entry.String("scene");
        entry.SetEntry(entry.Entry() + " \"" + level.scene + "\"");
        entry.OnlyKeys({"scene", "theme", "tier1Rooms", "tier2Rooms", "tier3Rooms",
                        "tier1RoomNumbers", "tier2RoomNumbers", "tier3RoomNumbers", "bossRooms",
                        "enemyHealth", "enemyDamage", "enemyGold"});
        level.theme = entry.String("theme");
        for (int tier = 0; tier < 3; ++tier) {
            const std::string n = std::to_string(tier + 1);
            level.tierRooms[static_cast<size_t>(tier)] = entry.Names("tier" + n + "Rooms");
            level.tierRoomNumbers[static_cast<size_t>(tier)] =
                entry.Integer("tier" + n + "RoomNumbers");
        }
        level.bossRooms = entry.Names("bossRooms");
        level.enemyHealth = entry.Number("enemyHealth", 1.0f, 0.01f, 100.0f);
        level.enemyDamage = entry.Number("enemyDamage", 1.0f, 0.0f, 100.0f);
        level.enemyGold = entry.Number("enemyGold", 1.0f, 0.0f, 100.0f);
        if (!entry.Ok()) {
            return false;
        }
        // The level is appended only at the end of the loop body, so a hit here is an earlier
        // entry and not the level itself.
        if (data.FindLevel(level.scene) != nullptr) {
            return entry.Fail("the scene is already taken by an earlier level");
        }
        // Starts true for the tutorial and turns true on any match from "Level1" to "Level5";
        // "Level6" or "level1" leaves it false.
        bool known = level.IsTutorial();
        for (int n = 1; n <= kLevelCount; ++n) {
            known = known || level.scene == "Level" + std::to_string(n);
        }
        if (!known) {
            return entry.Fail("the scene must be \"Level1\" to \"Level5\" or \"Tutorial\"");
        }
        if (data.FindTheme(level.theme) == nullptr) {
            return entry.Fail("the theme \"" + level.theme + "\" is not one of 'themes'");
        }
        // The bounds of the reads admit 0 for damage and gold; this check narrows them to values
        // above 0.
        if (level.enemyHealth <= 0.0f || level.enemyDamage <= 0.0f || level.enemyGold <= 0.0f) {
            return entry.Fail("enemyHealth, enemyDamage and enemyGold must be above 0");
        }
        if (!CheckRooms(entry, level, data)) {
            return false;
        }
        // Appending can move the vector's storage, so no pointer from FindLevel may be kept across
        // this line. The pass below holds such pointers only because nothing is appended any more.
        data.levels.push_back(std::move(level));
    }
    // Walks the levels by number, not by their order in the file. Equal factors pass: health 0.8
    // followed by 0.8 is fine, 0.8 followed by 0.7 fails. Gold is not compared, so it may fall
    // from one level to the next.
    const LevelDef* previous = nullptr;
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string scene = "Level" + std::to_string(n);
        const LevelDef* level = data.FindLevel(scene);
        if (level == nullptr) {
            return file.Fail("the level \"" + scene + "\" is missing");
        }
        if (previous != nullptr && (level->enemyHealth < previous->enemyHealth ||
                                    level->enemyDamage < previous->enemyDamage)) {
            return file.Fail("levels \"" + scene + "\": its enemies are weaker than those of \"" +
                             previous->scene + "\"; difficulty must not fall");
        }
        previous = level;
    }
    // The tutorial only has to exist; its factors take no part in the comparison above.
    if (data.FindLevel(LevelDef::kTutorialScene) == nullptr) {
        return file.Fail("the level \"Tutorial\" is missing");
    }
    return true;
}

}  // namespace content
