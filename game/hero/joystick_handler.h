#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/joystick_listener.h"

namespace engine {
class GameObject;
class Joystick;
}  // namespace engine

namespace game {

class CharControl;

// Between the on-screen joystick and the hero: reads the stick, passes its touches on to the
// hero and the in-game panel, turns the direction cursor, and can be switched off as a whole
// (pause, game over, skill choice).
class JoystickHandler : public engine::Component, public engine::JoystickListener {
public:
    ONETHUMB_COMPONENT(JoystickHandler)

    // The first joystick control on this object or below it, found at creation.
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<CharControl> charControl;
    // Tuning data: the on-screen cursor turned to the stick's direction.
    engine::Ref<engine::GameObject> joystickCursor;
    engine::Vec2 input{0.0f};
    // True while the skill choice is open: no steering input then.
    bool isOnLevelSelection = false;

    void SetupChar(CharControl* control);
    engine::Vec2 GetInput();
    // Activate or deactivate the handler's object, with the stick beneath it.
    void Enable();
    void Disable();
    void SetLevelSelection(bool selecting) { isOnLevelSelection = selecting; }
    // The stick's touches, which it reports to this handler alone (see Awake).
    void PointerDown();
    void PointerUp();

    void OnJoystickDown() override { PointerDown(); }
    void OnJoystickUp() override { PointerUp(); }

    void Awake() override;
    void FixedUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    void SetDummyJoystickShown(bool shown);
};

}  // namespace game
