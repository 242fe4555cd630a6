#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/pointer_event.h"

namespace engine {
class Engine;
class Joystick;
}  // namespace engine

namespace app {

// A thumb on the on-screen stick, for scripts and the bot: it finds the shown joystick
// control by type and queues pointer events at screen positions, so the stick, the hero's
// handler and the UI all see what a real touch would make. Call it between frames; the
// events land in the next frame's pointer phase.
class StickThumb {
public:
    // Apart from the mouse (0), the touches (1..8), the keyboard's thumb (9) and clicks.
    static constexpr int kPointerId = 7;
    // Where on the stick's zone the thumb lands, as a fraction of the zone's rectangle.
    static constexpr float kLandingX = 0.5f;
    static constexpr float kLandingY = 0.5f;

    explicit StickThumb(engine::Engine& engine) : engine_(engine) {}

    // Puts the thumb down (if it is not) and pushes the stick along `direction`: x right,
    // y up, in stick units (length 1 is full deflection; longer is held at the rim). A
    // press the game took away (the stick was hidden) is made again. False, with nothing
    // queued, when no joystick control is shown.
    bool Hold(const engine::Vec2& direction);
    // Lifts the thumb where it is; nothing when it is up.
    void Release();
    bool IsDown() const { return down_; }
    // The shown joystick control, or none.
    engine::Joystick* FindJoystick();

private:
    // The landing point and the stick's radius per axis, in screen pixels.
    bool Measure(engine::Joystick& stick, engine::Vec2& landing, engine::Vec2& radius) const;
    void Queue(engine::PointerEvent::Kind kind, const engine::Vec2& position);

    engine::Engine& engine_;
    bool down_ = false;
    engine::Ref<engine::Joystick> joystick_;
    engine::Ref<engine::Joystick> pressed_;
    engine::Vec2 landing_{0.0f};
    engine::Vec2 radius_{1.0f};
    engine::Vec2 last_{0.0f};
    int64_t downFrame_ = 0;
};

}  // namespace app
