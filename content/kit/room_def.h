#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content {

// One room template as authored in rooms.json; the keys are these field names. Positions are
// room-local ground points [x, z]: the near wall's inner face stands at z = RoomDef::kNearZ and
// every room puts the hero at the same spot, because a gate passage moves the hero by exactly
// one room step along x.
struct RoomDef {
    enum class Kind { Room, Coridor, ChestRoom, TutorialRoom };
    enum class GateKind { None, Gate, FinalGate, FenceGate };

    // Something solid on the floor. Box-like looks get a box collider turned by `yaw`; round
    // looks a vertical capsule (Pillar, Barrel) or a sphere (Rock).
    struct Obstacle {
        std::string look;         // "Crate", "Block", "Pillar", "Barrel" or "Rock"
        engine::Vec2 at{0.0f};    // [x, z], units; on the floor
        engine::Vec3 size{1.0f};  // units; each axis (0, kMaxObstacleSize]
        float yaw = 0.0f;         // degrees about y; optional, [-kMaxYaw, kMaxYaw]
    };

    struct Enemy {
        std::string enemyTemplate;  // key "template": an enemy or boss template name
        engine::Vec2 at{0.0f};      // [x, z], units; on the floor
        float yaw = 180.0f;         // degrees about y; optional, [-kMaxYaw, kMaxYaw]; 180 faces
                                    // the hero's side
    };

    static constexpr float kNearZ = -10.0f;
    // Where the hero stands in every room, room-local.
    static constexpr float kHeroStartZ = -7.0f;
    // The ranges of the authored numbers, both ends included.
    static constexpr float kMinWidth = 10.0f;
    static constexpr float kMaxWidth = 20.0f;
    static constexpr float kMinDepth = 12.0f;
    static constexpr float kMaxDepth = 40.0f;
    static constexpr float kMaxObstacleSize = 40.0f;
    static constexpr float kMaxYaw = 360.0f;

    std::string name;
    Kind kind = Kind::Room;
    GateKind gate = GateKind::Gate;
    float width = 14.0f;  // units along x, centred on the room's origin; optional, [10, 20]
    float depth = 20.0f;  // units along z from the near wall; optional, [12, 40]
    std::vector<Obstacle> obstacles;
    std::vector<engine::Vec2> spawnPoints;  // [x, z] each
    std::vector<Enemy> enemies;
    std::string hint;  // optional words painted on the floor (tutorial)

    float FarZ() const { return kNearZ + depth; }
    float HalfWidth() const { return 0.5f * width; }
};

}  // namespace content
