#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/shape_renderer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class CharBase;
}

namespace content {

// The set the preview scenes are staged on: the camera, walled rooms of solid blocks for the
// scenes the hero plays in, rooms sketched in plain shapes behind the panel previews, and the
// hero.
class PreviewStage {
public:
    // Where the sketched room's floor lies and how its tiles run.
    struct SketchLayout {
        float halfDepth;   // floor, along z
        float centreZ;     // floor
        int tileCount;     // in pairs side by side
        float firstTileZ;  // the nearest tile's centre
    };

    // "Main Camera": orthographic, at `position` looking at `target`.
    static engine::GameObject* AddCamera(engine::Engine& e, const engine::Vec3& position,
                                         const engine::Vec3& target, float orthographicSize,
                                         const engine::Color& background);

    // A box that movers and bullets collide with, on `layer`.
    static engine::GameObject* Block(engine::Engine& e, const char* name,
                                     const engine::Vec3& position, const engine::Vec3& size,
                                     const engine::Color& color, int layer);
    // "WallLeft", "WallRight", "WallFar" and "WallNear": blocks round a floor of the given half
    // extents centred on the origin.
    static void Walls(engine::Engine& e, float halfWidth, float halfDepth, float height,
                      float thickness, const engine::Color& color);

    // A shape with nothing to collide with, turned `yaw` degrees about y.
    static engine::GameObject* Body(engine::Engine& e, const char* name, engine::ShapeKind kind,
                                    const engine::Vec3& position, const engine::Vec3& size,
                                    const engine::Color& color, float yaw = 0.0f);
    static void Flat(engine::GameObject& body);
    // The cleared room of a run: the tiled floor, the side and near walls, and the far wall with
    // the gap of its opened gate. Returns the far wall's middle along z, where the gate stood.
    static float SketchRoom(engine::Engine& e, const SketchLayout& layout);
    // The room's three crates.
    static void SketchCrates(engine::Engine& e);
    // The camera over the sketched room, aimed at the floor's (0, 0, targetZ).
    static void SketchCamera(engine::Engine& e, float targetZ);

    // The hero template at `position`; none when the template is missing.
    static game::CharBase* SpawnHero(engine::Engine& e, const engine::Vec3& position);
    // Names the hero's layer and the ground's.
    static void NameHeroLayers(engine::Engine& e);
};

}  // namespace content
