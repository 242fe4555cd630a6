#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// rooms.json: the room templates. A level lists rooms by name; the scene registers each as a
// template painted in the level's theme and with the level's enemy scaling.
//
//   {"rooms": [{"name": "Meadow", "kind": "Room", "gate": "Gate", "width": 14, "depth": 20,
//               "obstacles": [{"look": "Crate", "at": [-4, 2], "size": [1.2, 1.2, 1.2],
//                              "yaw": 15}],
//               "spawnPoints": [{"at": [3, 6]}],
//               "enemies": [{"template": "WalkerSingleShot", "at": [-3, 6], "yaw": 180}],
//               "hint": "Drag to walk"}, ...]}
//
// "kind": Room, Coridor, ChestRoom or TutorialRoom; "gate": Gate, FinalGate, FenceGate or None
// (a chest room ends the run and has none). Points are room-local [x, z]; see RoomDef.
class RoomsFile {
public:
    static constexpr const char* kFileName = "rooms.json";
    // Nothing may stand closer than this to where the hero arrives, units.
    static constexpr float kHeroClearance = 1.2f;
    // Enemies keep this far from the hero's arrival spot, so no room opens point blank.
    static constexpr float kEnemyDistance = 4.0f;

    // Needs the enemies and bosses read already.
    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
