/*
 * Pressing plays the feedback and releasing raises the event.
 */
#include "game/run_ui/button_feel.h"

#include "engine/fx/feedback_player.h"

namespace game {

void ButtonFeel::OnPointerDown(const engine::PointerEventData&) {
    if (engine::FeedbackPlayer* feedback = scaleDownFeedback.Get()) {
        feedback->Initialization();
        feedback->PlayFeedbacks();
    }
}

void ButtonFeel::OnPointerUp(const engine::PointerEventData&) {
    if (onClickEvent.HasListeners()) {
        onClickEvent.Invoke();
    }
}

// The release already raises the event, so acting here too would run the listeners twice for one
// tap.
void ButtonFeel::OnPointerClick(const engine::PointerEventData&) {}

}  // namespace game
