/*
 * Pointer down prepares and plays the feedback, and pointer up raises the event; the release does
 * not check that a press came first.
 */
#include "game/run_ui/button_base.h"

#include "engine/fx/feedback_player.h"

namespace game {

void ButtonBase::OnPointerDown(const engine::PointerEventData&) {
    if (engine::FeedbackPlayer* feedback = scaleDownFeedback.Get()) {
        feedback->Initialization();
        feedback->PlayFeedbacks();
    }
}

void ButtonBase::OnPointerUp(const engine::PointerEventData&) {
    if (onClickEvent.HasListeners()) {
        onClickEvent.Invoke();
    }
}

}  // namespace game
