/*
 * Shared helpers for engine tests: a component that logs its lifecycle steps to a journal, a loop
 * that steps the engine by a fixed time, and a count of the journal entries equal to a given text.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

// Records the steps a component receives into a shared journal, as "name:Step".
class Recorder : public engine::Component {
public:
    ONETHUMB_COMPONENT(Recorder)
    Recorder(std::vector<std::string>& journal, std::string name, int order = 0)
        : journal_(journal), name_(std::move(name)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Fixed and late updates are only counted, so they leave no entries between the journaled
    // steps.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;

private:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }
    // Held by reference, so the journal must outlive the component, including the OnDisable and
    // OnDestroy it receives while the engine is torn down.
    std::vector<std::string>& journal_;
    std::string name_;
    int order_;
};

inline void RunFrames(engine::Engine& e, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
        e.Frame(dt);
    }
}

inline int CountOf(const std::vector<std::string>& journal, const std::string& entry) {
    int n = 0;
    for (const auto& j : journal) {
        n += j == entry ? 1 : 0;
    }
    return n;
}

}  // namespace enginetest
