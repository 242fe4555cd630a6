/*
 * Plays a list of script steps against the running engine, driven by one BeforeFrame call ahead of
 * each frame. That call runs steps through Run until one sets waitFrames_, then counts one frame
 * off and returns true; false ends the session. Held stick input is renewed on each counted frame
 * until a release. The first failure is stored in failure_ and stops all later calls, and it also
 * decides the exit status.
 */
#include "app/script/script_player.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "app/script/object_finder.h"
#include "engine/core/engine.h"
#include "engine/core/inspector.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// The words match the action keys of the script file, so a message names the step as it was
// written there.
const char* KindName(ScriptStep::Kind kind) {
    switch (kind) {
        case ScriptStep::Kind::Hold:
            return "hold";
        case ScriptStep::Kind::Release:
            return "release";
        case ScriptStep::Kind::Click:
            return "click";
        case ScriptStep::Kind::Wait:
            return "wait";
        case ScriptStep::Kind::Load:
            return "load";
        case ScriptStep::Kind::Dump:
            return "dump";
        case ScriptStep::Kind::Expect:
            return "expect";
        case ScriptStep::Kind::Finger:
            return "finger";
    }
    return "step";
}

// Why a tap on the element would not reach it; empty when it would.
std::string TapProblem(engine::UISystem& ui, engine::GameObject& element) {
    if (!element.ActiveInHierarchy()) {
        return "'" + element.Name() + "' is hidden";
    }
    engine::Vec2 centre;
    if (!ui.ScreenCenter(element, centre)) {
        return "'" + element.Name() + "' is not on a shown screen canvas";
    }
    engine::GameObject* hit = ui.Raycast(centre);
    if (hit == nullptr) {
        return "'" + element.Name() + "' takes no touches at its centre";
    }
    // A hit on something below the element, such as a label inside a button, counts as reaching
    // it.
    if (!hit->GetTransform().IsChildOf(element.GetTransform())) {
        return "'" + element.Name() + "' is covered by '" + hit->Name() + "'";
    }
    return {};
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, std::string fileName,
                           std::vector<ScriptStep> steps, int frameLimit)
    : engine_(engine),
      fileName_(std::move(fileName)),
      steps_(std::move(steps)),
      thumb_(engine),
      frameLimit_(frameLimit) {}

// For example, 0.5 s gives 30 frames, while 0.001 s rounds to 0 and is raised to 1, so a short
// wait does not vanish.
int ScriptPlayer::FramesFor(float seconds) {
    if (seconds <= 0.0f) {
        return 0;
    }
    // Rounded, so 0.5 s is 30 frames and not 31 from float noise.
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool ScriptPlayer::BeforeFrame(float) {
    if (!failure_.empty()) {
        return false;
    }
    // Steps that ask for no frames, such as a dump, an expect or a zero wait, run back to back in
    // one call. next_ moves on before the step runs, so afterwards it equals the 1-based number of
    // the step last started.
    while (waitFrames_ == 0 && next_ < steps_.size()) {
        if (!Run(steps_[next_++])) {
            return false;
        }
    }
    // With no frames to wait for, the steps have run out. Testing this before the limit lets a
    // session of exactly 60 frames pass under a limit of 60.
    if (waitFrames_ == 0) {
        return false;
    }
    if (frameLimit_ >= 0 && framesRun_ >= frameLimit_) {
        failure_ = fileName_ + ": stopped at step " + std::to_string(next_) + " of " +
                   std::to_string(steps_.size()) + ": the frame limit of " +
                   std::to_string(frameLimit_) + " was reached";
        return false;
    }
    // The result of this Hold is ignored: a stick that goes away during later frames is no
    // failure, though the hold step itself fails without one.
    if (holding_) {
        // The thumb stays on the stick until a release; a press the game dropped is made again.
        thumb_.Hold(holdDirection_);
    }
    --waitFrames_;
    ++framesRun_;
    return true;
}

// The result is false in every case, so a step can record its failure and stop in a single return
// statement.
bool ScriptPlayer::Fail(const ScriptStep& step, const std::string& reason) {
    failure_ = fileName_ + ": step " + std::to_string(step.number) + " (" + KindName(step.kind) +
               "): " + reason;
    return false;
}

bool ScriptPlayer::Run(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Hold:
            if (!thumb_.Hold(step.stick)) {
                return Fail(step, "no joystick control is shown");
            }
            holding_ = true;
            holdDirection_ = step.stick;
            // A hold without seconds still takes one frame, so the game sees the press before the
            // next step.
            waitFrames_ = std::max(1, FramesFor(step.seconds));
            return true;
        case ScriptStep::Kind::Release:
            // Cleared before the call returns to BeforeFrame, which would otherwise press the
            // stick again at once.
            holding_ = false;
            thumb_.Release();
            waitFrames_ = 1;
            return true;
        case ScriptStep::Kind::Wait:
            waitFrames_ = FramesFor(step.seconds);
            return true;
        case ScriptStep::Kind::Click: {
            auto& ui = engine_.GetSystem<engine::UISystem>();
            engine::GameObject* element = ui.FindElement(step.name);
            if (element == nullptr) {
                return Fail(step, "no UI element named '" + step.name + "'");
            }
            const std::string problem = TapProblem(ui, *element);
            if (!problem.empty()) {
                return Fail(step, problem);
            }
            ui.ClickByName(step.name);
            waitFrames_ = 1;
            return true;
        }
        case ScriptStep::Kind::Load:
            if (!engine_.Scenes().Has(step.name)) {
                return Fail(step, "no scene named '" + step.name + "'");
            }
            engine_.Scenes().LoadScene(step.name);
            waitFrames_ = 1;
            return true;
        case ScriptStep::Kind::Dump: {
            std::ofstream out(step.name, std::ios::binary | std::ios::trunc);
            out << engine::Inspector::Dump(engine_).dump(2) << '\n';
            // Closing flushes the last bytes, so the one test after it catches a failed open,
            // write or flush.
            out.close();
            if (!out) {
                return Fail(step, "cannot write '" + step.name + "'");
            }
            return true;
        }
        case ScriptStep::Kind::Expect:
            return Expect(step);
        case ScriptStep::Kind::Finger:
            // Through the platform's touch screen, as a phone's finger comes: a second finger
            // is ignored there, which is no failure of the script.
            engine_.GetPlatform().QueueFinger(step.fingerKind, step.finger, step.at.x, step.at.y);
            waitFrames_ = 1;
            return true;
    }
    return true;
}

// The finder falls back to inactive objects, which lets a step check that something is hidden. A
// name that is not found fails even when hidden is expected.
bool ScriptPlayer::Expect(const ScriptStep& step) {
    engine::GameObject* object = ObjectFinder::Find(engine_, step.name);
    if (object == nullptr) {
        return Fail(step, "no object named '" + step.name + "'");
    }
    if (step.checkActive && object->ActiveInHierarchy() != step.active) {
        return Fail(step, "'" + step.name + "' is " +
                              (object->ActiveInHierarchy() ? "shown" : "hidden") + ", expected " +
                              (step.active ? "shown" : "hidden"));
    }
    if (step.checkText) {
        const auto* label = object->GetComponentInChildren<engine::Label>(true);
        if (label == nullptr) {
            return Fail(step, "'" + step.name + "' has no label");
        }
        if (label->text != step.text) {
            return Fail(step, "'" + step.name + "' shows '" + label->text + "', expected '" +
                                  step.text + "'");
        }
    }
    return true;
}

}  // namespace app
