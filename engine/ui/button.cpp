/*
 * Turns pointer events into a pressed flag, a click event and a tint on the target image. The down
 * and up handlers set the flag and then call RefreshTint, which picks one colour from the flag and
 * the current interactability. The colour is worked out anew on each call, so no earlier tint has
 * to be remembered or restored.
 */
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    pressed_ = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    // Interactability is tested again, since it may have changed between the press and the click.
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetGameObject().GetComponent<Image>();
    }
    RefreshTint();
}

// Every frame, so a group or flag switched elsewhere shows at once (updates run when paused).
void Button::Update() {
    RefreshTint();
}

void Button::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Button::RefreshTint() {
    Image* image = targetGraphic.Get();
    if (image == nullptr || transition != Transition::ColorTint) {
        return;
    }
    // Disabled wins over pressed, so a button locked while held shows the disabled colour even
    // though pressed_ is still true.
    if (!IsInteractable()) {
        image->tint = disabledColor;
    } else if (pressed_) {
        image->tint = pressedColor;
    } else {
        image->tint = normalColor;
    }
}

void Button::Describe(nlohmann::json& out) const {
    out["interactable"] = interactable;
    out["isInteractable"] = IsInteractable();
    out["pressed"] = pressed_;
    out["listeners"] = onClick.Count();
}

}  // namespace engine
