#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Image;

// A pressable element: raises `onClick` when a press is released over it without dragging.
// Drags pass on to the parents, so a button on a draggable map still lets the map move.
class Button : public Component, public PointerHandler {
public:
    ONETHUMB_COMPONENT(Button)

    enum class Transition { None, ColorTint };

    Event onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The image tinted by the transition; the image on the button's object when not set.
    Ref<Image> targetGraphic;

    // `interactable`, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    bool Handles(PointerEventType type) const override { return type != PointerEventType::Drag; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    void RefreshTint();
    bool pressed_ = false;
};

}  // namespace engine
