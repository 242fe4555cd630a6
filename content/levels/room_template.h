#pragma once

#include <string>
#include <string_view>

#include "content/levels/room_build.h"

namespace engine {
class GameObject;
}

namespace game {
class EnemyBase;
}

namespace content {

// A room template: its room behaviour (Room, Coridor, ChestRoom or TutorialRoom), a tiled floor
// on the ground layer, walls with a gap and a nook for the gate, the obstacles, the spawn
// points, the gate, the chest of a chest room, the enemies (scaled for the level), the hint
// words of a tutorial room, and the scenery around it. The root stands at the room's origin;
// the level moves the clone into its place.
class RoomTemplate {
public:
    static constexpr float kWallThickness = 0.8f;
    // Drawn this tall; the colliders reach higher so no shot flies over a wall.
    static constexpr float kWallHeight = 1.3f;
    static constexpr float kWallColliderHeight = 4.0f;
    // How far the walls are solid beyond what is drawn: more than a walking enemy's leg.
    static constexpr float kWallDepth = 9.0f;

    // Each level registers its rooms under its own names: the same room is a different
    // template in every level it appears in (theme, enemy scaling).
    static std::string TemplateName(std::string_view scene, std::string_view room);

    static void Build(engine::GameObject& root, const RoomBuild& build);
    // The level's scaling on one enemy: health (full), damage of attacks and body contact,
    // and gold.
    static void ScaleEnemy(game::EnemyBase& enemy, const LevelDef& level);
};

}  // namespace content
