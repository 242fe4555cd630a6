#include "app/platform/input_translator.h"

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

engine::Vec2 InputTranslator::FromWindow(float x, float y) const {
    return engine::Vec2(x * scaleX_ - areaX_,
                        static_cast<float>(drawableHeight_) - y * scaleY_ - areaY_);
}

void InputTranslator::Queue(int kind, int pointerId, engine::Vec2 position) {
    engine::PointerEvent e;
    e.kind = kind == kDownKind   ? engine::PointerEvent::Kind::Down
             : kind == kMoveKind ? engine::PointerEvent::Kind::Move
                                 : engine::PointerEvent::Kind::Up;
    e.pointerId = pointerId;
    e.position = position;
    engine_.GetPlatform().QueuePointer(e);
}

int InputTranslator::FingerSlot(SDL_FingerID finger, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i] && fingers_[i] == finger) {
            return static_cast<int>(i);
        }
    }
    if (!claim) {
        return -1;
    }
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    }
    return -1;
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
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) {
                return false;
            }
            const engine::Vec2 p(
                event.tfinger.x * static_cast<float>(drawableWidth_) - areaX_,
                (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_) - areaY_);
            const int kind = event.type == SDL_FINGERDOWN ? kDownKind
                             : event.type == SDL_FINGERUP ? kUpKind
                                                          : kMoveKind;
            Queue(kind, 1 + slot, p);
            if (event.type == SDL_FINGERUP) {
                fingerUsed_[static_cast<size_t>(slot)] = false;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key, event.type == SDL_KEYDOWN);
        default:
            return false;
    }
}

bool InputTranslator::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_ESCAPE) {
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
    held_[static_cast<size_t>(dir)] = down;
    return true;
}

void InputTranslator::PressPause() {
    auto& ui = engine_.GetSystem<engine::UISystem>();
    engine::GameObject* pause = ui.FindElement("PauseButton");
    if (pause == nullptr || !pause->ActiveInHierarchy()) {
        return;
    }
    auto* button = pause->GetComponent<engine::Button>();
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    ui.Click(*pause);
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
    const bool fixed = stick->mode == engine::Joystick::Mode::Fixed && base != nullptr;
    center = (fixed ? base : zone)->GetWorldRect().Center();
    const engine::Rect reach = base != nullptr ? base->GetWorldRect() : zone->GetWorldRect();
    radius = 0.5f * std::min(reach.Width(), reach.Height());
    return radius > 0.0f;
}

void InputTranslator::Update() {
    const float x = (held_[kRight] ? 1.0f : 0.0f) - (held_[kLeft] ? 1.0f : 0.0f);
    const float y = (held_[kUp] ? 1.0f : 0.0f) - (held_[kDown] ? 1.0f : 0.0f);
    const bool any = held_[kLeft] || held_[kRight] || held_[kUp] || held_[kDown];
    if (any && !keyboardDown_) {
        if (!JoystickZone(keyboardCenter_, keyboardRadius_)) {
            return;
        }
        keyboardDown_ = true;
        keyboardLast_ = keyboardCenter_;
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
    engine::Vec2 d(x, y);
    if (glm::length(d) > 0.0f) {
        d = glm::normalize(d);
    }
    const engine::Vec2 target = keyboardCenter_ + d * keyboardRadius_;
    if (target != keyboardLast_) {
        keyboardLast_ = target;
        Queue(kMoveKind, kKeyboardPointer, target);
    }
}

void InputTranslator::ReleaseAll() {
    held_.fill(false);
    Update();
    if (mouseDown_) {
        mouseDown_ = false;
        Queue(kUpKind, kMousePointer, mouseLast_);
    }
}

}  // namespace app
