/*
 * Creates UI objects in two steps: Element makes a child with a placed rect, then AddImage or
 * AddLabel puts a visible component on it. The returned pointers let the caller go on adjusting
 * what was made.
 */
#include "content/kit/ui_builder.h"

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content {

engine::GameObject* UiBuilder::Element(engine::Engine& e, engine::GameObject& parent,
                                       const char* name, engine::Vec2 anchorMin,
                                       engine::Vec2 anchorMax, engine::Vec2 position,
                                       engine::Vec2 size) {
    // The parent's transform is passed at creation because the anchors below are fractions of the
    // parent's rect.
    engine::GameObject* element = e.CreateObject(name, &parent.GetTransform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    // The size is added to the anchor span: anchors (0,0) to (1,1) with size (-20,-20) give a rect
    // 20 units narrower and lower than the parent.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return element;
}

engine::GameObject* UiBuilder::Element(engine::Engine& e, engine::GameObject& parent,
                                       const char* name, engine::Vec2 anchor, engine::Vec2 position,
                                       engine::Vec2 size) {
    // Equal anchors span nothing, so here `size` is the rect's whole size.
    return Element(e, parent, name, anchor, anchor, position, size);
}

engine::Image* UiBuilder::AddImage(engine::GameObject& element, const char* sprite,
                                   const engine::Color& color, bool catchesTouches) {
    auto* image = element.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Set on each image, so the component's own default never decides whether a picture blocks
    // touches.
    image->raycastTarget = catchesTouches;
    return image;
}

engine::Label* UiBuilder::AddLabel(engine::GameObject& element, const std::string& text, float size,
                                   const engine::Color& color, engine::Label::Alignment alignment) {
    auto* label = element.AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    // There is no parameter for weight; a caller who wants regular text has to clear this on the
    // returned label.
    label->bold = true;
    return label;
}

}  // namespace content
