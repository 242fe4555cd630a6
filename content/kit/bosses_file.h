#pragma once

#include <string>

namespace engine {
class JsonReader;
}

namespace content {

struct GameData;

// bosses.json: one boss per level, each a bigger and stronger variant of an enemy of
// enemies.json with a headpiece of its own. Absent values keep the base enemy's.
//
//   {"bosses": [{"name": "BossBrute", "base": "WalkerTripleShot", "crown": "Horns",
//                "maxHealth": 320, "damage": 9, "gold": 40, "exp": 12,
//                "collisionDamage": 12, "size": [1.9, 2.6, 1.9],
//                "color": [0.75, 0.22, 0.2, 1], "moveSpeed": 2.0}, ...]}
class BossesFile {
public:
    static constexpr const char* kFileName = "bosses.json";

    // Needs the enemies read already.
    static bool Read(const engine::JsonReader& doc, GameData& data, std::string& error);
};

}  // namespace content
