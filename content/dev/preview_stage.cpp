/*
 * Builds the set pieces that preview scenes share, through static helpers that keep no state and
 * put new objects straight into the engine they are given. Block makes a box with a collider, and
 * Walls closes a room with four of them; Body makes a shape without one, and SketchRoom and
 * SketchCrates use it for scenery. SketchRoom returns the z of its far wall so that a caller can
 * stand more objects in the gap there.
 */
#include "content/dev/preview_stage.h"

#include "content/kit/palette.h"
#include "content/templates/hero_template.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/hero/char_base.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

}  // namespace

GameObject* PreviewStage::AddCamera(engine::Engine& e, const Vec3& position, const Vec3& target,
                                    float orthographicSize, const Color& background) {
    GameObject* cameraObject = e.CreateObject("Main Camera");
    cameraObject->GetTransform().SetPosition(position);
    cameraObject->GetTransform().LookAt(target);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return cameraObject;
}

GameObject* PreviewStage::Block(engine::Engine& e, const char* name, const Vec3& position,
                                const Vec3& size, const Color& color, int layer) {
    GameObject* block = e.CreateObject(name);
    block->GetTransform().SetPosition(position);
    block->SetLayer(layer);
    // The collider and the drawn box take the same size, so what is seen is what blocks; change
    // both together.
    block->AddComponent<engine::BoxCollider>(size);
    auto* shape = block->AddComponent<engine::ShapeRenderer>();
    shape->shape = ShapeKind::Box;
    shape->size = size;
    shape->color = color;
    return block;
}

void PreviewStage::Walls(engine::Engine& e, float halfWidth, float halfDepth, float height,
                         float thickness, const Color& color) {
    const float y = 0.5f * height;
    // Side walls run one thickness past the floor at both ends and so fill the corners, while the
    // end walls fit between them. Half depth 5 and thickness 0.6 give a side wall 11.2 long.
    const float sideLength = 2.0f * halfDepth + 2.0f * thickness;
    const float endLength = 2.0f * halfWidth;
    // Centres lie half a thickness outside the floor's edge, which leaves the whole floor free:
    // half width 4 and thickness 0.6 put this centre at -4.3 and its inner face at -4.
    Block(e, "WallLeft", Vec3(-halfWidth - 0.5f * thickness, y, 0.0f),
          Vec3(thickness, height, sideLength), color, 0);
    Block(e, "WallRight", Vec3(halfWidth + 0.5f * thickness, y, 0.0f),
          Vec3(thickness, height, sideLength), color, 0);
    Block(e, "WallFar", Vec3(0.0f, y, halfDepth + 0.5f * thickness),
          Vec3(endLength, height, thickness), color, 0);
    Block(e, "WallNear", Vec3(0.0f, y, -halfDepth - 0.5f * thickness),
          Vec3(endLength, height, thickness), color, 0);
}

GameObject* PreviewStage::Body(engine::Engine& e, const char* name, ShapeKind kind,
                               const Vec3& position, const Vec3& size, const Color& color,
                               float yaw) {
    GameObject* body = e.CreateObject(name);
    body->GetTransform().SetPosition(position);
    body->GetTransform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    auto* shape = body->AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    return body;
}

void PreviewStage::Flat(GameObject& body) {
    // The body must already carry a ShapeRenderer, as those made by Body do.
    body.GetComponent<engine::ShapeRenderer>()->castShadows = false;
}

float PreviewStage::SketchRoom(engine::Engine& e, const SketchLayout& layout) {
    constexpr float kHalfWidth = 4.5f;
    constexpr float kWallHeight = 1.0f;
    constexpr float kThickness = 0.6f;
    const float centreZ = layout.centreZ;
    // Half a unit thick and centred at -0.25, the floor has its top at y = 0, the height the other
    // pieces are placed from.
    Flat(*Body(e, "Floor", ShapeKind::Box, Vec3(0.0f, -0.25f, centreZ),
               Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * layout.halfDepth), palette::kFloor));
    for (int i = 0; i < layout.tileCount; ++i) {
        // Even tiles go left and odd ones right, half a row further on. From a first z of -5.25,
        // tiles 0 to 3 lie at -5.25, -3.5, -1.75 and 0.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 2.25f;
        const float z =
            layout.firstTileZ + 3.5f * static_cast<float>(i / 2) + (i % 2 == 0 ? 0.0f : 1.75f);
        Flat(*Body(e, "Tile", ShapeKind::Quad, Vec3(x, 0.005f, z), Vec3(2.1f, 1.0f, 1.6f),
                   palette::kFloorTile));
    }
    const float y = kWallHeight * 0.5f;
    const float side = 2.0f * layout.halfDepth + 2.0f * kThickness;
    Body(e, "WallLeft", ShapeKind::Box, Vec3(-kHalfWidth - kThickness * 0.5f, y, centreZ),
         Vec3(kThickness, kWallHeight, side), palette::kWall);
    Body(e, "WallRight", ShapeKind::Box, Vec3(kHalfWidth + kThickness * 0.5f, y, centreZ),
         Vec3(kThickness, kWallHeight, side), palette::kWall);
    Body(e, "WallNear", ShapeKind::Box,
         Vec3(0.0f, y, centreZ - layout.halfDepth - kThickness * 0.5f),
         Vec3(2.0f * kHalfWidth, kWallHeight, kThickness), palette::kWall);
    const float farZ = centreZ + layout.halfDepth + kThickness * 0.5f;
    // Each piece is 3.5 wide about x = 2.75 on its side, so it spans 1.0 to 4.5 and leaves a gap 2
    // wide. These numbers are written for a half width of 4.5 and do not follow kHalfWidth.
    Body(e, "WallFarLeft", ShapeKind::Box, Vec3(-2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), palette::kWall);
    Body(e, "WallFarRight", ShapeKind::Box, Vec3(2.75f, y, farZ),
         Vec3(3.5f, kWallHeight, kThickness), palette::kWall);
    return farZ;
}

void PreviewStage::SketchCrates(engine::Engine& e) {
    // Each crate's y is half its size, which rests it on the floor. The positions are fixed in the
    // world and ignore the layout's centreZ.
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.9f, 0.45f, 4.2f), Vec3(0.9f), palette::kCrate, 20.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(-2.1f, 0.35f, 5.0f), Vec3(0.7f), palette::kCrate, -15.0f);
    Body(e, "Crate", ShapeKind::Box, Vec3(3.0f, 0.4f, -4.6f), Vec3(0.8f), palette::kCrate, 35.0f);
}

void PreviewStage::SketchCamera(engine::Engine& e, float targetZ) {
    const Vec3 target(0.0f, 0.0f, targetZ);
    // The offset sets the viewing angle, about 54 degrees down; as the camera is orthographic, the
    // size 9.2 and not the distance decides how much is seen.
    AddCamera(e, target + Vec3(0.0f, 14.0f, -10.1f), target, 9.2f, palette::kBackground);
}

game::CharBase* PreviewStage::SpawnHero(engine::Engine& e, const Vec3& position) {
    GameObject* hero = e.Instantiate(HeroTemplate::kName, position);
    // Null also comes back when the object has no CharBase, so callers must check the result.
    return hero != nullptr ? hero->GetComponent<game::CharBase>() : nullptr;
}

void PreviewStage::NameHeroLayers(engine::Engine& e) {
    auto& physics = e.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(HeroTemplate::kLayer, HeroTemplate::kLayerName);
    physics.SetLayerName(HeroTemplate::kGroundLayer, HeroTemplate::kGroundLayerName);
}

}  // namespace content
