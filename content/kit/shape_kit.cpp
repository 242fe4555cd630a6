/*
 * Builds child objects and gives them a coloured shape, and derives darker or lighter colours.
 * Part is Node followed by AddShape, so an object made either way is set up alike.
 */
#include "content/kit/shape_kit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace content {

engine::GameObject* ShapeKit::Node(engine::GameObject& parent, std::string name,
                                   const engine::Vec3& localPosition) {
    // The parent's own engine creates the child, so both live in the same engine; the position is
    // relative to the parent.
    engine::GameObject* node =
        parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    node->GetTransform().SetLocalPosition(localPosition);
    return node;
}

engine::GameObject* ShapeKit::Part(engine::GameObject& parent, std::string name,
                                   engine::ShapeKind kind, const engine::Vec3& localPosition,
                                   const engine::Vec3& size, const engine::Color& color,
                                   bool castShadows) {
    // The size goes to the renderer and not into the transform's scale, so objects hung under the
    // part are not stretched by it.
    engine::GameObject* part = Node(parent, std::move(name), localPosition);
    AddShape(*part, kind, size, color, castShadows);
    return part;
}

engine::ShapeRenderer* ShapeKit::AddShape(engine::GameObject& object, engine::ShapeKind kind,
                                          const engine::Vec3& size, const engine::Color& color,
                                          bool castShadows) {
    auto* shape = object.AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    shape->castShadows = castShadows;
    return shape;
}

engine::Color ShapeKit::Shade(const engine::Color& color, float factor) {
    // Clamping keeps channels within 0..1: 0.80 at factor 1.5 would be 1.2 and becomes 1. A
    // clamped channel shifts the hue a little.
    auto channel = [factor](float c) { return std::clamp(c * factor, 0.0f, 1.0f); };
    return engine::Color(channel(color.r), channel(color.g), channel(color.b), color.a);
}

}  // namespace content
