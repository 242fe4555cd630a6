/*
 * Turns SDL events into pointer events and button taps for the engine. Handle deals with mouse,
 * finger, key and controller events as they arrive; held keys and the stick's position are only
 * stored there. Update, once a frame, turns that stored state into the down, move and up of one
 * synthetic pointer on the joystick. The mouse and that pointer each remember whether they are
 * down and where they were last, so ReleaseAll can end them properly.
 */
#include "app/platform/input_translator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

constexpr int kDownKind = 0;
constexpr int kMoveKind = 1;
constexpr int kUpKind = 2;

}  // namespace

// Pixels per window point: a window 400 points wide with an 800 pixel drawable gives 2. A size of
// zero or less gives 1, which avoids dividing by zero.
void InputTranslator::SetScale(int windowWidth, int windowHeight, int drawableWidth,
                               int drawableHeight) {
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
                              : 1.0f;
    scaleY_ = windowHeight > 0
                  ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)
                  : 1.0f;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

// Scales to pixels, flips y and moves the origin to the play area's corner. With scale 2, a
// drawable 1600 high and the area at (100, 0), the point (100, 200) becomes (200 - 100, 1600 -
// 400) = (100, 1200).
engine::Vec2 InputTranslator::FromWindow(float x, float y) const {
    return engine::Vec2(x * scaleX_ - areaX_,
                        static_cast<float>(drawableHeight_) - y * scaleY_ - areaY_);
}

// Any kind other than down or move is queued as an up.
void InputTranslator::Queue(int kind, int pointerId, engine::Vec2 position) {
    engine::PointerEvent e;
    e.kind = kind == kDownKind   ? engine::PointerEvent::Kind::Down
             : kind == kMoveKind ? engine::PointerEvent::Kind::Move
                                 : engine::PointerEvent::Kind::Up;
    e.pointerId = pointerId;
    e.position = position;
    engine_.GetPlatform().QueuePointer(e);
}

bool InputTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse echo would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A press or release that changes nothing is used up without an event, such as the
            // real release that follows ReleaseAll.
            if (down == mouseDown_) {
                return true;
            }
            mouseDown_ = down;
            mouseLast_ =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            Queue(down ? kDownKind : kUpKind, kMousePointer, mouseLast_);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; hovering is left to the caller.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) {
                return false;
            }
            mouseLast_ =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            Queue(kMoveKind, kMousePointer, mouseLast_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A mouse pretending to be a finger (SDL does so on phones) is not a touch.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return false;
            }
            // The finger's place on the game's screen (the letterboxed area), as a fraction of
            // it, so the platform maps it the way it maps every finger.
            const engine::Platform& platform = engine_.GetPlatform();
            // At least 1, since both are divisors below.
            const float areaWidth = static_cast<float>(std::max(1, platform.ScreenWidth()));
            const float areaHeight = static_cast<float>(std::max(1, platform.ScreenHeight()));
            // In a 1600 x 1600 drawable with a 900 wide area at x 350, a finger at 0.5 gives (800
            // - 350) / 900 = 0.5. A finger on the bars falls outside 0 to 1.
            const float x =
                (event.tfinger.x * static_cast<float>(drawableWidth_) - areaX_) / areaWidth;
            // Measured upwards, because areaY_ counts from the bottom edge.
            const float up =
                ((1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_) - areaY_) /
                areaHeight;
            const auto kind = event.type == SDL_FINGERDOWN ? engine::PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? engine::PointerEvent::Kind::Up
                                                           : engine::PointerEvent::Kind::Move;
            // Flipped back, as finger positions are handed on with y growing downwards. The result
            // is the platform's own answer.
            return engine_.GetPlatform().QueueFinger(kind, event.tfinger.fingerId, x, 1.0f - up);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key, event.type == SDL_KEYDOWN);
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
            return HandleController(event);
        default:
            return false;
    }
}

bool InputTranslator::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode k = key.keysym.sym;
    // The phone's back key pauses as Escape does.
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        // Auto-repeat is skipped, so holding the key taps pause once. The release is still
        // reported as used.
        if (down && key.repeat == 0) {
            PressPause();
        }
        return true;
    }
    int dir = -1;
    if (k == SDLK_a || k == SDLK_LEFT) {
        dir = kLeft;
    } else if (k == SDLK_d || k == SDLK_RIGHT) {
        dir = kRight;
    } else if (k == SDLK_w || k == SDLK_UP) {
        dir = kUp;
    } else if (k == SDLK_s || k == SDLK_DOWN) {
        dir = kDown;
    }
    if (dir < 0) {
        return false;
    }
    // A letter and its arrow share one slot. Only the state changes here; the pointer moves at the
    // next Update.
    held_[static_cast<size_t>(dir)] = down;
    return true;
}

bool InputTranslator::HandleController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        // A resting stick drifts a little; under a fifth of its travel is no push.
        constexpr float kDeadZone = 0.2f;
        float v = static_cast<float>(event.caxis.value) / 32767.0f;
        // SDL's axis runs from -32768 to 32767, so the lowest value would land just below -1.
        v = std::clamp(v, -1.0f, 1.0f);
        // Applied to each axis on its own and without rescaling: 0.15 becomes 0, while 0.25 stays
        // 0.25.
        if (std::abs(v) < kDeadZone) {
            v = 0.0f;
        }
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            padStick_.x = v;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            padStick_.y = -v;  // SDL's y grows downwards
        } else {
            return false;
        }
        return true;
    }
    if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        PressPause();
        return true;
    }
    if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        // The order is the priority: the loop ends at the first button that takes the tap. The
        // press counts as used even if none does.
        for (const char* name : {"NextButton", "PlayButton", "SkillButton"}) {
            if (Tap(name)) {
                break;
            }
        }
        return true;
    }
    return false;
}

void InputTranslator::PressPause() {
    Tap("PauseButton");
}

// Goes through the UI system's Click rather than a pointer, so the button's place on the screen
// does not matter.
bool InputTranslator::Tap(const char* name) {
    auto& ui = engine_.GetSystem<engine::UISystem>();
    engine::GameObject* element = ui.FindElement(name);
    if (element == nullptr || !element->ActiveInHierarchy()) {
        return false;
    }
    auto* button = element->GetComponent<engine::Button>();
    if (button == nullptr || !button->IsInteractable()) {
        return false;
    }
    ui.Click(*element);
    return true;
}

bool InputTranslator::JoystickZone(engine::Vec2& center, float& radius) {
    auto* stick = engine_.FindObjectOfType<engine::Joystick>();
    if (stick == nullptr || !stick->IsActiveAndEnabled()) {
        return false;
    }
    const auto* zone = stick->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::RectTransform* base = stick->background.Get();
    if (zone == nullptr) {
        return false;
    }
    // A fixed stick is grabbed at its background's centre; in other modes, or without a
    // background, the pointer goes down in the middle of the zone.
    const bool fixed = stick->mode == engine::Joystick::Mode::Fixed && base != nullptr;
    center = (fixed ? base : zone)->GetWorldRect().Center();
    const engine::Rect reach = base != nullptr ? base->GetWorldRect() : zone->GetWorldRect();
    // Half the shorter side: a 200 x 160 background reaches 80 pixels. An empty one gives 0, and
    // the caller then presses nothing.
    radius = 0.5f * std::min(reach.Width(), reach.Height());
    return radius > 0.0f;
}

// Runs the synthetic pointer through down, moves and up. The centre and radius are taken once, at
// the press, and hold until release.
void InputTranslator::Update() {
    const bool keys = held_[kLeft] || held_[kRight] || held_[kUp] || held_[kDown];
    // The stick counts only while no direction key is held.
    const bool pad = !keys && padStick_ != engine::Vec2(0.0f);
    const bool any = keys || pad;
    if (any && !keyboardDown_) {
        // With no usable joystick the pointer stays up, and the next frame tries again while the
        // input is held.
        if (!JoystickZone(keyboardCenter_, keyboardRadius_)) {
            return;
        }
        keyboardDown_ = true;
        keyboardLast_ = keyboardCenter_;
        // Pressed at the centre first; the code below then sends the move to the rim in the same
        // call.
        Queue(kDownKind, kKeyboardPointer, keyboardCenter_);
    }
    if (!keyboardDown_) {
        return;
    }
    if (!any) {
        keyboardDown_ = false;
        Queue(kUpKind, kKeyboardPointer, keyboardLast_);
        return;
    }
    engine::Vec2 d = padStick_;
    if (keys) {
        // Opposite keys cancel out, leaving the pointer down at the centre.
        d = engine::Vec2((held_[kRight] ? 1.0f : 0.0f) - (held_[kLeft] ? 1.0f : 0.0f),
                         (held_[kUp] ? 1.0f : 0.0f) - (held_[kDown] ? 1.0f : 0.0f));
    }
    // Keys push all the way; a stick as far as it is pushed, never past the rim.
    const float length = glm::length(d);
    // Right and up give (1, 1), scaled to about (0.71, 0.71); a stick at 0.5 keeps its half push.
    // The check for zero avoids a division by zero when opposite keys cancel.
    if (length > 0.0f && (keys || length > 1.0f)) {
        d /= length;
    }
    const engine::Vec2 target = keyboardCenter_ + d * keyboardRadius_;
    // A held direction sends one move, not one per frame.
    if (target != keyboardLast_) {
        keyboardLast_ = target;
        Queue(kMoveKind, kKeyboardPointer, target);
    }
}

void InputTranslator::ReleaseAll() {
    // Cleared before Update, which then finds nothing held and sends the up for the synthetic
    // pointer.
    held_.fill(false);
    padStick_ = engine::Vec2(0.0f);
    Update();
    if (mouseDown_) {
        mouseDown_ = false;
        Queue(kUpKind, kMousePointer, mouseLast_);
    }
    engine_.GetPlatform().ReleaseFinger();
}

}  // namespace app
