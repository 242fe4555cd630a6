#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct RoomDef;
struct ThemeDef;

// What the camera sees around a room: the land it stands on and the scenery beyond its walls
// (trees and bushes, cacti, snowy pines, lava rocks or crystals, after the theme), plus
// torches beside the gate. Placement is drawn from the room's name, never from the game's
// random generator, so building a level does not disturb the draws that follow.
class RoomScenery {
public:
    static void Build(engine::GameObject& root, const RoomDef& room, const ThemeDef& theme);
};

}  // namespace content
