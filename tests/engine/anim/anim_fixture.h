/*
 * Provides the common ground for animator tests: an engine with a captured log, helpers that build
 * a controller and put it on an object, and a sink that records clip events. A test describes a
 * controller with the builder, passes it to Make, advances time with RunFor and then reads the
 * sink or the current clip.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/engine.h"

namespace animtest {

constexpr float kFrame = 1.0f / 60.0f;

// Answers named clip events and notes the game time of each, as a behaviour would.
class EventSink : public engine::Component {
public:
    ONETHUMB_COMPONENT(EventSink)
    explicit EventSink(std::vector<std::string> names) : names_(std::move(names)) {}
    void Awake() override {
        for (const auto& n : names_) {
            // The name is captured by value, so the handler keeps its own copy and knows which
            // event it answers.
            AnswerMessage(n, [this, n] {
                calls.push_back(n);
                times.push_back(GetTime().time);
                // The hook runs after the event is recorded, so Count called from inside it
                // already includes this event.
                if (onEvent) {
                    onEvent(n);
                }
            });
        }
    }
    int Count(const std::string& name) const {
        int c = 0;
        for (const auto& n : calls) {
            c += n == name ? 1 : 0;
        }
        return c;
    }
    std::vector<std::string> calls;
    std::vector<double> times;
    std::function<void(const std::string&)> onEvent;

private:
    std::vector<std::string> names_;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
    }

    std::shared_ptr<const engine::AnimatorController> Build(
        const engine::AnimatorControllerBuilder& b) {
        engine::AnimatorControllerResult r = b.Build();
        // A failed build marks the test as failed but does not stop it; the result's controller is
        // returned either way.
        EXPECT_TRUE(r) << r.error;
        return r.controller;
    }

    // An object with an animator and a sink for the named events.
    engine::Animator* Make(const engine::AnimatorControllerBuilder& b,
                           std::vector<std::string> events = {}, const char* name = "Hero") {
        object = e.CreateObject(name);
        // The sink goes on before the animator, so it is already there when the animator arrives.
        sink = object->AddComponent<EventSink>(std::move(events));
        return object->AddComponent<engine::Animator>(Build(b));
    }

    void RunFor(float seconds, float dt = kFrame) {
        // Rounds to the nearest frame count. Without the added half, a quotient that comes out
        // just below 60 would be cut to 59 frames.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            e.Frame(dt);
        }
    }

    // Gives the clip's name on layer 0, not the state's, and an empty string when no clip is
    // playing.
    static std::string Clip(const engine::Animator& a) {
        auto info = a.GetCurrentAnimatorClipInfo(0);
        return info.empty() ? std::string() : info[0].clipName;
    }

    engine::Engine e;
    engine::GameObject* object = nullptr;
    EventSink* sink = nullptr;
};

}  // namespace animtest
