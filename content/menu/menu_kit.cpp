/*
 * Small helpers that put together the elements the menu screens share. Centered and FullScreen fix
 * the anchors for UiBuilder::Element, and the text and caption helpers build on Centered. Making
 * something look like a button and making it respond are separate steps, so callers combine
 * CaptionButton with AddPressButton or a button component of their own.
 */
#include "content/menu/menu_kit.h"

#include "content/kit/ui_builder.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/run_ui/button_base.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

GameObject* MenuKit::Centered(engine::Engine& e, GameObject& parent, const char* name,
                              Vec2 position, Vec2 size) {
    return UiBuilder::Element(e, parent, name, Vec2(0.5f), position, size);
}

GameObject* MenuKit::FullScreen(engine::Engine& e, GameObject& parent, const char* name) {
    // Anchors at opposite corners with no offset or extra size make the element follow its
    // parent's size.
    return UiBuilder::Element(e, parent, name, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
}

game::ButtonBase* MenuKit::AddPressButton(GameObject& go) {
    auto* feedback = go.AddComponent<engine::FeedbackPlayer>();
    // The negative amount makes the button shrink when pressed instead of growing.
    feedback->feedbacks.push_back(engine::ScalePunch{{}, -0.08f, 0.15f});
    feedback->feedbacks.push_back(SoundKit::Cue(SoundKit::kButton));
    auto* button = go.AddComponent<game::ButtonBase>();
    // The feedback player sits on the same object as the button that points to it, so the two
    // share a lifetime.
    button->scaleDownFeedback = feedback;
    return button;
}

GameObject* MenuKit::CaptionButton(engine::Engine& e, GameObject& parent, const char* name,
                                   const std::string& caption, Vec2 anchor, Vec2 position,
                                   Vec2 size, const engine::Color& color,
                                   const engine::Color& ink) {
    GameObject* go = UiBuilder::Element(e, parent, name, anchor, position, size);
    // Draws the button but adds no component that handles clicks; the caller has to do that.
    UiBuilder::AddImage(*go, "button", color, true);
    GameObject* text = Centered(e, *go, "Caption", Vec2(0.0f, 4.0f), size);
    // Type size follows the height: a button 150 tall gets a caption of 63, one 90 tall gets 37.8.
    UiBuilder::AddLabel(*text, caption, size.y * 0.42f, ink);
    return go;
}

engine::Label* MenuKit::Text(engine::Engine& e, GameObject& parent, const char* name,
                             const std::string& text, Vec2 position, Vec2 size, float fontSize,
                             const engine::Color& color) {
    GameObject* go = Centered(e, parent, name, position, size);
    return UiBuilder::AddLabel(*go, text, fontSize, color);
}

}  // namespace content
