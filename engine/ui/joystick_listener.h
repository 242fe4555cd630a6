#pragma once

namespace engine {

// The joystick's handler. Down arrives after the touch has set the input; up after the input
// has gone back to zero and the handle is centred.
class JoystickListener {
public:
    virtual ~JoystickListener() = default;
    virtual void OnJoystickDown() = 0;
    virtual void OnJoystickUp() = 0;
};

}  // namespace engine
