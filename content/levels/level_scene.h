#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace content {

class GameAssets;
struct LevelDef;
struct SkillList;

// A level scene ("Level1" ... "Level5", "Tutorial"): the service objects (locator, game
// manager, scene loader on the one transfer record, frame-rate fixer, UI manager), the world
// manager, the level with its tiers of room templates, the hero, the tilted orthographic
// camera that follows it, the run panels with the skill choice, the skill manager and the
// floating joystick.
//
// The start-up order the run relies on comes from the components' execution orders (locator
// first; world manager's start before the level's and before the skill manager's), not from
// the order of building: the level is even built before the world manager here.
class LevelScene {
public:
    // Camera pose: pitched down this far, this far from the ground point it looks at, which
    // lies this far ahead of the hero's arrival spot.
    static constexpr float kCameraPitch = 50.0f;     // degrees
    static constexpr float kCameraDistance = 30.0f;  // units
    static constexpr float kCameraLookAhead = 7.6f;  // units
    // A room of this depth fits the view; deeper rooms let the camera follow the hero.
    static constexpr float kViewDepth = 22.0f;
    // World units across the screen: the room and a strip of scenery each side.
    static constexpr float kSceneMargin = 3.2f;

    static void Build(engine::Engine& engine, const LevelDef& level, GameAssets& assets,
                      std::shared_ptr<const SkillList> skills);
};

}  // namespace content
