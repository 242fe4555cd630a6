#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/shape_renderer.h"

namespace engine {
class GameObject;
}

namespace content {

// Small helpers the room pieces are drawn with: a child object with one shape.
class ShapeKit {
public:
    static engine::GameObject* Part(engine::GameObject& parent, std::string name,
                                    engine::ShapeKind kind, const engine::Vec3& localPosition,
                                    const engine::Vec3& size, const engine::Color& color,
                                    bool castShadows = true);
    // One shape on an object that is already there.
    static engine::ShapeRenderer* AddShape(engine::GameObject& object, engine::ShapeKind kind,
                                           const engine::Vec3& size, const engine::Color& color,
                                           bool castShadows = true);
    // An empty child at a local position.
    static engine::GameObject* Node(engine::GameObject& parent, std::string name,
                                    const engine::Vec3& localPosition);
    // The colour a bit darker (factor < 1) or lighter (factor > 1), alpha kept.
    static engine::Color Shade(const engine::Color& color, float factor);
};

}  // namespace content
