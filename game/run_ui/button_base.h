#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class FeedbackPlayer;
}

namespace game {

// What a press-feedback button does when released.
using ActionDelegate = engine::Event;

// A press-feedback button: presses in on the way down and acts on release, wherever the
// finger was lifted. Only down and up are taken, so a drag from the button still moves a
// draggable parent (the level map).
class ButtonBase : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(ButtonBase)

    ActionDelegate onClickEvent;
    // Scene data.
    engine::Ref<engine::FeedbackPlayer> scaleDownFeedback;
    // Scene data; kept for the scenes that author it, nothing plays it.
    engine::Ref<engine::FeedbackPlayer> scaleUpFeedback;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    bool Handles(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up;
    }
};

}  // namespace game
