#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/cli/frame_driver.h"
#include "app/script/script_step.h"
#include "app/script/stick_thumb.h"

namespace engine {
class Engine;
}

namespace app {

// Plays a scripted session frame by frame. Steps run in order between frames: holds and
// waits take their seconds of 1/60 s frames (unscaled: a paused game still waits), a click,
// and a load take one frame so their effects are seen by the next step, releases, dumps and
// checks take none. A step that names something missing, or a check that does not hold,
// ends the session with status 1 and a message naming the step.
class ScriptPlayer final : public FrameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `frameLimit` < 0: no cap; reaching a cap before the last step is a failure.
    ScriptPlayer(engine::Engine& engine, std::string fileName, std::vector<ScriptStep> steps,
                 int frameLimit = -1);

    bool BeforeFrame(float dt) override;
    int ExitStatus() const override { return Done() && failure_.empty() ? 0 : 1; }

    bool Done() const { return next_ >= steps_.size() && waitFrames_ == 0; }
    // "file: step 3 (click): ...", or empty.
    const std::string& Failure() const { return failure_; }

    // Frames a span of seconds takes (at least one for any span above zero).
    static int FramesFor(float seconds);

private:
    // Runs one step; false when it failed.
    bool Run(const ScriptStep& step);
    bool Fail(const ScriptStep& step, const std::string& reason);
    bool Expect(const ScriptStep& step);

    engine::Engine& engine_;
    std::string fileName_;
    std::vector<ScriptStep> steps_;
    StickThumb thumb_;
    bool holding_ = false;
    engine::Vec2 holdDirection_{0.0f};
    size_t next_ = 0;
    int waitFrames_ = 0;
    int frameLimit_;
    int framesRun_ = 0;
    std::string failure_;
};

}  // namespace app
