#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/label.h"

namespace engine {
struct Color;
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace content {

// The pieces the content's screens are made of: rects placed on their parent, pictures and
// bold text.
class UiBuilder {
public:
    // A child whose rect spans `anchorMin` to `anchorMax` of its parent, `size` larger than
    // that span and moved `position` from it.
    static engine::GameObject* Element(engine::Engine& e, engine::GameObject& parent,
                                       const char* name, engine::Vec2 anchorMin,
                                       engine::Vec2 anchorMax, engine::Vec2 position,
                                       engine::Vec2 size);
    // Anchored at one point of the parent.
    static engine::GameObject* Element(engine::Engine& e, engine::GameObject& parent,
                                       const char* name, engine::Vec2 anchor, engine::Vec2 position,
                                       engine::Vec2 size);
    // Lets touches through unless `catchesTouches`.
    static engine::Image* AddImage(engine::GameObject& element, const char* sprite,
                                   const engine::Color& color, bool catchesTouches = false);
    static engine::Label* AddLabel(
        engine::GameObject& element, const std::string& text, float size,
        const engine::Color& color,
        engine::Label::Alignment alignment = engine::Label::Alignment::MiddleCenter);
};

}  // namespace content
