#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/pointer_event.h"

namespace app {

// One step of a scripted session, as read from its file.
struct ScriptStep {
    enum class Kind {
        Hold,     // thumb on the stick, pushed along `stick`, for `seconds`
        Release,  // thumb off the stick
        Click,    // tap the UI element `name`
        Wait,     // let `seconds` of frames pass
        Load,     // load the scene `name`
        Dump,     // write the inspector snapshot to the file `name`
        Expect,   // check the object `name`: `active` and/or `text`
        Finger,   // finger `finger` goes `fingerKind` at `at` (0..1 from the top-left)
    };

    Kind kind = Kind::Wait;
    int number = 0;  // 1-based place in the file, for messages
    engine::Vec2 stick{0.0f};
    float seconds = 0.0f;
    std::string name;
    bool checkActive = false;
    bool active = false;
    bool checkText = false;
    std::string text;
    engine::PointerEvent::Kind fingerKind = engine::PointerEvent::Kind::Down;
    int64_t finger = 1;
    engine::Vec2 at{0.0f};
};

}  // namespace app
