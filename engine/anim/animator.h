#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_info.h"
#include "engine/core/component.h"
#include "engine/core/string_hash.h"

namespace engine {

class AnimatorSystem;

// Plays an AnimatorController on its object. The AnimatorSystem advances it after the routines
// by scaled time: each update first takes at most one transition (any-state transitions
// before the current state's), then moves the state's time, firing the clip events crossed;
// an event calls SendMessage(function) on this object. Parameters set between updates are
// seen at the next update, so a trigger changes nothing until then, and a trigger stays set
// until a transition that tests it is taken (or ResetTrigger). Disabling or destroying the
// animator freezes its pose: no time passes and no event fires; re-enabling resumes.
// Ids are StringHash(name); only layer 0 exists.
class Animator final : public Component {
public:
    ONETHUMB_COMPONENT(Animator)

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    static constexpr uint32_t StringToHash(std::string_view name) { return StringHash(name); }

    // Starts the default state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Unknown ids and wrong types log a warning (once per id) and change nothing.
    void SetBool(uint32_t id, bool value);
    void SetFloat(uint32_t id, float value);
    void SetTrigger(uint32_t id);
    void ResetTrigger(uint32_t id);
    bool GetBool(uint32_t id) const;  // triggers: whether set
    float GetFloat(uint32_t id) const;
    bool HasParameter(uint32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringHash(name)); }

    // The clip of the state playing now (before any pending trigger is taken): one entry, or
    // none for a state without a clip, no controller or a layer other than 0.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Jumps to a state at once; unknown states are logged.
    void Play(uint32_t stateHash, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, float normalizedTime = 0.0f) {
        Play(StringHash(stateName), normalizedTime);
    }

    // Multiplies the speed of every state; negative counts as 0.
    float speed = 1.0f;

    void Describe(nlohmann::json& out) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimatorSystem;
    void Step(float deltaTime);
    // Index of the parameter, or -1 after a warning.
    int Lookup(uint32_t id, const char* operation) const;
    bool TypeFits(int index, AnimatorParameterType type, const char* operation) const;
    void WarnOnce(uint32_t id, std::string_view text) const;
    void Enter(int state, double normalizedTime);
    bool ExitTimeReached(const AnimatorController::State& s, double exitTime) const;
    bool Passes(const AnimatorController::Transition& t) const;
    bool TryTransitions();
    // Stores a parameter's value, noting a change of its bits.
    void SetValue(int index, float value);
    // Whether every transition that could leave the current state tests parameters alone.
    bool TransitionsTimeless() const;
    void Advance(float deltaTime);
    void FireEvents(const AnimatorController::State& s, double from, double to, bool inclusive);
    float StateSpeed(const AnimatorController::State& s) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per parameter; bools and triggers 0 or 1
    int state_ = -1;
    double normalizedTime_ = 0.0;
    double previousTime_ = 0.0;  // where the last update started
    bool enteredFresh_ = true;   // the state's time 0 has not been played yet
    uint32_t serial_ = 0;        // moves on whenever the state or controller changes
    // Moves on whenever a parameter's value changes. A state whose transitions all failed and
    // none of which waits for an exit time stays put until the state or a value changes, so
    // its transitions are not tried again before then.
    uint32_t valuesSerial_ = 0;
    bool settled_ = false;
    uint32_t settledSerial_ = 0;
    uint32_t settledValues_ = 0;
    AnimatorSystem* system_ = nullptr;
    mutable std::vector<uint32_t> warned_;
};

}  // namespace engine
