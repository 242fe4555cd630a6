#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raycast_target.h"

namespace engine {

class JoystickListener;
class RectTransform;

// The on-screen stick. Its own element is the touch zone; `background` (the base, a child of
// the zone) and `handle` (a child of the base, centred anchors) are its picture. Input is the
// thumb's offset from the base's centre in base radii (half the base's size per axis): zero
// inside `deadZone`, at most 1 in length. One pointer drives it at a time.
//
// Floating: the base appears where the thumb lands and hides on release. Fixed: the base
// stays where it was laid out.
class Joystick : public Component, public PointerHandler, public RaycastTarget {
public:
    ONETHUMB_COMPONENT(Joystick)

    enum class Mode { Fixed, Floating };
    enum class AxisOptions { Both, Horizontal, Vertical };

    Mode mode = Mode::Floating;
    AxisOptions axisOptions = AxisOptions::Both;
    float deadZone = 0.0f;     // input length below which input is zero, 0..1
    float handleRange = 1.0f;  // how far the handle may travel, in base radii
    bool raycastTarget = true;
    // Found by the child names "Background" and "Handle" when not set.
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }
    bool IsPressed() const { return pressed_; }
    // The handler told about down and up, the stick's one way of reporting them; it must be a
    // component (held weakly).
    void SetListener(JoystickListener* listener);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UseDragThreshold() const override { return false; }
    bool IsRaycastTarget() const override { return raycastTarget; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    RectTransform* Base() const;
    void FindParts();
    void PlaceBase(const Vec2& screenPoint);
    void ProcessTouch(const Vec2& screenPoint);
    // Zero input, centred handle, hidden floating base.
    void Reset();
    JoystickListener* Listener() const;

    Vec2 input_{0.0f};
    bool pressed_ = false;
    int pointerId_ = 0;
    Ref<Component> listener_;
};

}  // namespace engine
