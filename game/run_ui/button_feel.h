#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "game/run_ui/button_base.h"

namespace engine {
class FeedbackPlayer;
}

namespace game {

// The same press feel as ButtonBase for buttons that also own their clicks, so a click on
// them never bubbles to a parent.
class ButtonFeel : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(ButtonFeel)

    ActionDelegate onClickEvent;
    // Scene data.
    engine::Ref<engine::FeedbackPlayer> scaleDownFeedback;
    // Scene data; nothing plays it.
    engine::Ref<engine::FeedbackPlayer> scaleUpFeedback;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    bool Handles(engine::PointerEventType type) const override {
        return type != engine::PointerEventType::Drag;
    }
};

}  // namespace game
