#include "app/script/stick_thumb.h"

#include "engine/core/engine.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace app {

engine::Joystick* StickThumb::FindJoystick() {
    // The search goes through every component of the scene; the stick stays put for a
    // scene's life, hidden now and then.
    if (!joystick_) {
        joystick_ = engine_.FindObjectOfType<engine::Joystick>(true);
    }
    engine::Joystick* stick = joystick_.Get();
    if (stick == nullptr || !stick->GetGameObject().ActiveInHierarchy()) {
        // A scene can hold a spare hidden stick besides the shown one.
        stick = engine_.FindObjectOfType<engine::Joystick>();
        if (stick != nullptr) {
            joystick_ = stick;
        }
    }
    return stick;
}

bool StickThumb::Measure(engine::Joystick& stick, engine::Vec2& landing,
                         engine::Vec2& radius) const {
    const auto* zone = stick.GetGameObject().GetComponent<engine::RectTransform>();
    if (zone == nullptr) {
        return false;
    }
    const engine::RectTransform* base = stick.background.Get();
    if (base == nullptr) {
        base = zone;
    }
    const engine::Rect baseRect = base->GetWorldRect();
    radius = baseRect.size * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) {
        return false;
    }
    if (stick.mode == engine::Joystick::Mode::Fixed) {
        landing = baseRect.Center();
    } else {
        const engine::Rect zoneRect = zone->GetWorldRect();
        landing = zoneRect.position + zoneRect.size * engine::Vec2(kLandingX, kLandingY);
    }
    return true;
}

void StickThumb::Queue(engine::PointerEvent::Kind kind, const engine::Vec2& position) {
    engine::PointerEvent e;
    e.kind = kind;
    e.pointerId = kPointerId;
    e.position = position;
    engine_.GetPlatform().QueuePointer(e);
    last_ = position;
}

bool StickThumb::Hold(const engine::Vec2& direction) {
    engine::Joystick* stick = FindJoystick();
    if (stick == nullptr) {
        // The stick went away under the thumb (skill choice, scene change): the press is over.
        if (down_) {
            Release();
        }
        return false;
    }
    const int64_t frame = engine_.GetTime().frameCount;
    // A down queued before the last frame ran should have pressed the stick by now.
    const bool lost =
        down_ && (pressed_.Get() != stick || (frame > downFrame_ && !stick->IsPressed()));
    if (lost) {
        Release();
    }
    if (!down_) {
        if (!Measure(*stick, landing_, radius_)) {
            return false;
        }
        Queue(engine::PointerEvent::Kind::Down, landing_);
        down_ = true;
        pressed_ = stick;
        downFrame_ = frame;
    }
    engine::Vec2 d = direction;
    const float length = glm::length(d);
    if (length > 1.0f) {
        d /= length;
    }
    const engine::Vec2 target = landing_ + d * radius_;
    if (target != last_) {
        Queue(engine::PointerEvent::Kind::Move, target);
    }
    return true;
}

void StickThumb::Release() {
    if (!down_) {
        return;
    }
    Queue(engine::PointerEvent::Kind::Up, last_);
    down_ = false;
    pressed_.Reset();
}

}  // namespace app
