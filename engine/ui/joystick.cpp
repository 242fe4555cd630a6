/*
 * Turns the touches of one pointer into a direction vector and moves the stick's picture to match.
 * A press claims the pointer id, places a floating base and runs ProcessTouch, which drags by the
 * same pointer then repeat; the release resets the state before the listener is told. Touches are
 * measured in the base's local space, so the base has to be in place before the input is worked
 * out.
 */
#include "engine/ui/joystick.h"
#include "engine/core/component_class.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/joystick_listener.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

RectTransform* ChildRect(Transform& parent, std::string_view name) {
    Transform* child = parent.Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Joystick::SetListener(JoystickListener* listener) {
    if (listener == nullptr) {
        listener_.Reset();
        return;
    }
    // The weak reference holds a Component, so the listener is cast across to that side of its
    // object here, and Listener casts it back. A refused listener leaves the former one in place.
    auto* component = dynamic_cast<Component*>(listener);
    if (component == nullptr) {
        GetLog().Warning("Joystick listener must be a component; ignored");
        return;
    }
    listener_ = component;
}

JoystickListener* Joystick::Listener() const {
    Component* listener = listener_.Get();
    return listener != nullptr ? ComponentClass::Cast<JoystickListener>(listener) : nullptr;
}

void Joystick::FindParts() {
    if (!background) {
        background = ChildRect(GetTransform(), "Background");
    }
    // The handle is looked up below the base, so the base has to be found first.
    if (!handle && background) {
        handle = ChildRect(background->GetTransform(), "Handle");
    }
}

void Joystick::Awake() {
    FindParts();
    Reset();
}

// Parts made after the component (outside a scene build) are found here, and a mode set
// after creation takes effect.
void Joystick::Start() {
    FindParts();
    // A press that began before Start is kept, not reset.
    if (!pressed_) {
        Reset();
    }
    if (mode == Mode::Fixed) {
        if (RectTransform* b = background.Get()) {
            // Awake's Reset may have hidden the base while mode still had its default, Floating.
            b->GetGameObject().SetActive(true);
        }
    }
}

RectTransform* Joystick::Base() const {
    if (RectTransform* b = background.Get()) {
        return b;
    }
    // Without a background the touch zone itself serves as the base, so the stick still gives
    // input.
    return GetGameObject().GetComponent<RectTransform>();
}

void Joystick::PlaceBase(const Vec2& screenPoint) {
    RectTransform* base = background.Get();
    if (base == nullptr) {
        return;
    }
    Transform* parent = base->GetTransform().Parent();
    const RectTransform* area =
        parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    Vec2 point;
    if (area == nullptr || !area->ScreenPointToLocal(screenPoint, point)) {
        return;
    }
    // The base's centre, not its pivot, goes under the thumb.
    const Vec3 scale = base->GetTransform().LocalScale();
    // The centre is scaled because the position is set in the parent's space. A 200 unit base with
    // its pivot in the lower-left corner and a scale of 0.5 has its local centre at (100, 100),
    // which is 50 parent units from the pivot on each axis.
    const Vec2 centreOffset = base->GetLocalRect().Center() * Vec2(scale.x, scale.y);
    base->SetLocalPosition(point - centreOffset);
    base->GetGameObject().SetActive(true);
}

void Joystick::ProcessTouch(const Vec2& screenPoint) {
    const RectTransform* base = Base();
    Vec2 local;
    if (base == nullptr || !base->ScreenPointToLocal(screenPoint, local)) {
        return;
    }
    const Rect r = base->GetLocalRect();
    const Vec2 radius = r.size * 0.5f;
    // Each axis is divided by its own half size, and an axis of zero size gives 0. On a 200 by 200
    // base, a thumb 50 right of and 100 above the centre gives (0.5, 1); its length of about 1.12
    // is then cut to 1, leaving about (0.45, 0.89).
    Vec2 v(radius.x > 0.0f ? (local.x - r.Center().x) / radius.x : 0.0f,
           radius.y > 0.0f ? (local.y - r.Center().y) / radius.y : 0.0f);
    // The unused axis is cleared before the length is taken, so movement along it can neither
    // leave the dead zone nor shorten the other axis.
    if (axisOptions == AxisOptions::Horizontal) {
        v.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        v.x = 0.0f;
    }
    const float length = glm::length(v);
    // Input past the dead zone is not rescaled: with deadZone 0.2 it steps from 0 to just over
    // 0.2.
    if (length <= deadZone || length <= 0.0f) {
        v = Vec2(0.0f);
    } else if (length > 1.0f) {
        v /= length;
    }
    input_ = v;
    if (RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition(input_ * radius * handleRange);
    }
}

void Joystick::Reset() {
    pressed_ = false;
    input_ = Vec2(0.0f);
    if (RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition(Vec2(0.0f));
    }
    if (mode == Mode::Floating) {
        if (RectTransform* b = background.Get()) {
            b->GetGameObject().SetActive(false);
        }
    }
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    // While one pointer holds the stick, further presses are ignored and cannot take over its id.
    if (pressed_) {
        return;
    }
    FindParts();
    pressed_ = true;
    pointerId_ = data.pointerId;
    if (mode == Mode::Floating) {
        PlaceBase(data.position);
    }
    ProcessTouch(data.position);
    if (JoystickListener* l = Listener()) {
        l->OnJoystickDown();
    }
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (pressed_ && data.pointerId == pointerId_) {
        ProcessTouch(data.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (!pressed_ || data.pointerId != pointerId_) {
        return;
    }
    // Reset clears pressed_ as well, which frees the stick for the next pointer.
    Reset();
    if (JoystickListener* l = Listener()) {
        l->OnJoystickUp();
    }
}

// Switched off mid-press (the handler hides the stick for a skill choice): the press is
// dropped quietly, so the stick does not come back pushed.
void Joystick::OnDisable() {
    Reset();
}

void Joystick::Describe(nlohmann::json& out) const {
    out["horizontal"] = input_.x;
    out["vertical"] = input_.y;
    out["pressed"] = pressed_;
    out["mode"] = mode == Mode::Floating ? "Floating" : "Fixed";
    out["deadZone"] = deadZone;
    out["handleRange"] = handleRange;
}

}  // namespace engine
