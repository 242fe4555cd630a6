#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace game {
class ButtonBase;
}

namespace content {

// The pieces the menu's screens share: centred elements, full-screen layers, and the pressed-in
// buttons with a caption.
class MenuKit {
public:
    static engine::GameObject* Centered(engine::Engine& e, engine::GameObject& parent,
                                        const char* name, engine::Vec2 position, engine::Vec2 size);
    static engine::GameObject* FullScreen(engine::Engine& e, engine::GameObject& parent,
                                          const char* name);
    // Presses in on the way down and acts on release.
    static game::ButtonBase* AddPressButton(engine::GameObject& go);
    // A rounded button of `color` with a bold caption.
    static engine::GameObject* CaptionButton(engine::Engine& e, engine::GameObject& parent,
                                             const char* name, const std::string& caption,
                                             engine::Vec2 anchor, engine::Vec2 position,
                                             engine::Vec2 size, const engine::Color& color,
                                             const engine::Color& ink);
    static engine::Label* Text(engine::Engine& e, engine::GameObject& parent, const char* name,
                               const std::string& text, engine::Vec2 position, engine::Vec2 size,
                               float fontSize, const engine::Color& color);
};

}  // namespace content
