#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// levels.json: the colour themes and the level scenes.
//
//   {"themes": [{"name": "Meadow", "background": [r, g, b, a], "outside": [...],
//                "floor": [...], "floorTile": [...], "wall": [...], "wallTop": [...],
//                "crate": [...], "stone": [...], "foliage": [...], "trunk": [...],
//                "accent": [...]}, ...],
//    "levels": [{"scene": "Level1", "theme": "Meadow",
//                "tier1Rooms": ["Meadow", ...], "tier1RoomNumbers": 2,
//                "tier2Rooms": [...], "tier2RoomNumbers": 1,
//                "tier3Rooms": [], "tier3RoomNumbers": 0,
//                "bossRooms": ["BruteArena"],
//                "enemyHealth": 0.8, "enemyDamage": 0.7, "enemyGold": 1}, ...]}
//
// The scenes "Level1" to "Level5" and "Tutorial" must all be there; enemies grow no weaker
// from one numbered level to the next. Rooms drawn from the tiers must not end the run; every
// boss room must (a FinalGate, or a ChestRoom; the tutorial's level is no Level, so only a
// ChestRoom ends the tutorial).
class LevelsFile {
public:
    static constexpr const char* kFileName = "levels.json";
    static constexpr int kLevelCount = 5;

    // Needs the rooms read already.
    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
