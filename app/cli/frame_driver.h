#pragma once

namespace app {

// Whatever plays the game instead of (or besides) a person: a script or the bot. The runner
// asks it before every frame, so its input lands in that frame's pointer phase.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    // Before a frame of `dt` seconds; false ends the session without running it.
    virtual bool BeforeFrame(float dt) = 0;
    virtual void AfterFrame() {}
    // Once, when the session's frames are over (for whatever reason), before the quit steps.
    virtual void SessionEnded() {}
    // Once the session has ended: 0 when the driver got through, otherwise the process status.
    virtual int ExitStatus() const = 0;
};

}  // namespace app
