/*
 * Links the on-screen stick to the hero and the in-game panel. Awake finds the stick and registers
 * this handler as its listener, so touches arrive through PointerDown and PointerUp and go on to
 * the hero's control and then to the panel's dummy joystick. Direction is not pushed but read:
 * GetInput asks the stick anew on each call and keeps the result in `input`, and FixedUpdate uses
 * it to turn the cursor.
 */
#include "game/hero/joystick_handler.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "game/hero/char_control.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
// The cursor's picture points up; the stick's angle is measured from the right.
constexpr float kCursorPictureAngle = 90.0f;

}  // namespace

void JoystickHandler::Awake() {
    joystick = GetGameObject().GetComponentInChildren<engine::Joystick>(true);
    if (engine::Joystick* stick = joystick.Get()) {
        stick->SetListener(this);
    }
}

// Returns zero both without a stick and during the skill choice, so callers need no check of their
// own. The result also stays in `input`, which Describe reports.
engine::Vec2 JoystickHandler::GetInput() {
    engine::Joystick* stick = joystick.Get();
    if (stick == nullptr) {
        GetLog().Warning("Joystick is missing!!!!");
        input = engine::Vec2(0.0f);
    } else if (isOnLevelSelection) {
        input = engine::Vec2(0.0f);
    } else {
        input = stick->Direction();
    }
    return input;
}

void JoystickHandler::FixedUpdate() {
    engine::GameObject* cursor = joystickCursor.Get();
    // Without a cursor there is nothing to turn, and the hero's own read reports a missing stick.
    if (cursor == nullptr) {
        return;
    }
    const engine::Vec2 v = GetInput();
    // A stick pushed up gives 90 - 90 = 0 degrees, the picture as drawn; pushed right it gives 0 -
    // 90 = -90, a quarter turn clockwise.
    const float degrees = std::atan2(v.y, v.x) * kRadiansToDegrees - kCursorPictureAngle;
    cursor->GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, degrees));
    // With the thumb down but no direction yet the turn means nothing: the arrow hides rather
    // than point anywhere.
    if (engine::Image* picture = cursor->GetComponent<engine::Image>()) {
        // atan2 of two zeros is 0, so a resting stick would otherwise show an arrow pointing
        // right.
        picture->SetEnabled(v.x != 0.0f || v.y != 0.0f);
    }
}

void JoystickHandler::SetupChar(CharControl* control) {
    charControl = control;
}

void JoystickHandler::Enable() {
    GetGameObject().SetActive(true);
}

void JoystickHandler::Disable() {
    GetGameObject().SetActive(false);
}

// The hero and the panel are handled separately, so a touch still hides the dummy joystick when no
// control has been set up.
void JoystickHandler::PointerDown() {
    if (CharControl* control = charControl.Get()) {
        control->PointerDown();
    }
    SetDummyJoystickShown(false);
}

void JoystickHandler::PointerUp() {
    if (CharControl* control = charControl.Get()) {
        control->PointerUp();
    }
    SetDummyJoystickShown(true);
}

// The provider, the UI manager and the panel may each be absent; the first one that is ends the
// lookup, and nothing is changed.
void JoystickHandler::SetDummyJoystickShown(bool shown) {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    UIManager* ui = provider != nullptr ? provider->GetUIM() : nullptr;
    if (InGamePanel* panel = ui != nullptr ? ui->GetInGamePanel() : nullptr) {
        panel->SetDummyJoystick(shown);
    }
}

void JoystickHandler::Describe(nlohmann::json& out) const {
    out["input"] = {input.x, input.y};
    out["isOnLevelSelection"] = isOnLevelSelection;
    out["hasJoystick"] = static_cast<bool>(joystick);
    out["hasCharControl"] = static_cast<bool>(charControl);
}

}  // namespace game
