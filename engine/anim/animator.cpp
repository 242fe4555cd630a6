/*
 * Plays a state machine with a single layer over a shared, read-only controller. Callers set
 * parameters by id; each Step takes at most one transition and then moves the normalized time,
 * sending the events it crosses to the object. Two counters tie this together: `serial_` changes
 * whenever a state is entered or the controller is replaced, `valuesSerial_` whenever a parameter
 * really changes. Step compares both to skip transitions that can't pass, and FireEvents watches
 * `serial_` to notice that a handler changed the state. The animator belongs to the AnimatorSystem
 * only while enabled.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

using Def = AnimatorController;

// Absorbs rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999, which must
// still count as reaching 1.0.
constexpr double kTimeEpsilon = 1e-9;
// A huge step over a tiny clip would otherwise fire events without end.
constexpr long kMaxLoopsPerUpdate = 64;

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Starts over completely: parameters return to their defaults, past warnings may appear again and
// the default state is entered. A null controller is allowed and leaves state -1, which the
// methods that read the state check for.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    warned_.clear();
    values_.clear();
    // Raised before the null check, so a running FireEvents or a settled Step notices the change
    // even when the controller is removed.
    ++serial_;
    ++valuesSerial_;
    if (!controller_) {
        state_ = -1;
        return;
    }
    values_.reserve(controller_->Parameters().size());
    for (const auto& p : controller_->Parameters()) {
        values_.push_back(p.defaultValue);
    }
    Enter(controller_->DefaultState(), 0.0);
}

// Keeps one warning per id until the controller changes, so a call made every frame doesn't flood
// the log. Id 0 stands for the missing controller. A second kind of mistake with the same id stays
// silent.
void Animator::WarnOnce(uint32_t id, std::string_view text) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) {
        return;
    }
    warned_.push_back(id);
    GetLog().Warning(text);
}

// Returns an index valid for both the controller's parameters and `values_`, which run in
// parallel, or -1 after a warning.
int Animator::Lookup(uint32_t id, const char* operation) const {
    if (!controller_) {
        WarnOnce(0, "Animator on '" + GetGameObject().Name() + "' has no controller (" + operation +
                        ")");
        return -1;
    }
    const int index = controller_->FindParameter(id);
    if (index < 0) {
        WarnOnce(id, "Animator on '" + GetGameObject().Name() + "' has no parameter with id " +
                         std::to_string(id) + " (" + operation + ")");
    }
    return index;
}

// Expects an index from a successful Lookup; it doesn't check the controller or the range again.
bool Animator::TypeFits(int index, AnimatorParameterType type, const char* operation) const {
    const auto& p = controller_->Parameters()[index];
    if (p.type == type) {
        return true;
    }
    WarnOnce(p.hash, "Animator on '" + GetGameObject().Name() + "': parameter '" + p.name +
                         "' is a " + ParameterTypeName(p.type) + ", not a " +
                         ParameterTypeName(type) + " (" + operation + ")");
    return false;
}

void Animator::SetBool(uint32_t id, bool value) {
    const int i = Lookup(id, "SetBool");
    if (i >= 0 && TypeFits(i, AnimatorParameterType::Bool, "SetBool")) {
        SetValue(i, value ? 1.0f : 0.0f);
    }
}

void Animator::SetFloat(uint32_t id, float value) {
    const int i = Lookup(id, "SetFloat");
    if (i >= 0 && TypeFits(i, AnimatorParameterType::Float, "SetFloat")) {
        SetValue(i, value);
    }
}

void Animator::SetTrigger(uint32_t id) {
    const int i = Lookup(id, "SetTrigger");
    if (i >= 0 && TypeFits(i, AnimatorParameterType::Trigger, "SetTrigger")) {
        // The trigger stays set over any number of steps until a transition that waits for it is
        // taken or ResetTrigger clears it.
        SetValue(i, 1.0f);
    }
}

void Animator::ResetTrigger(uint32_t id) {
    const int i = Lookup(id, "ResetTrigger");
    if (i >= 0 && TypeFits(i, AnimatorParameterType::Trigger, "ResetTrigger")) {
        SetValue(i, 0.0f);
    }
}

void Animator::SetValue(int index, float value) {
    float& slot = values_[index];
    // Compares bits, not numbers. Writing the same NaN again counts as no change, whereas `!=`
    // would report one each time and keep Step from ever settling.
    if (std::memcmp(&slot, &value, sizeof(float)) != 0) {
        slot = value;
        ++valuesSerial_;
    }
}

bool Animator::GetBool(uint32_t id) const {
    const int i = Lookup(id, "GetBool");
    if (i < 0) {
        return false;
    }
    // A trigger may be read as a bool, although SetBool refuses to write one.
    if (controller_->Parameters()[i].type == AnimatorParameterType::Trigger) {
        return values_[i] != 0.0f;
    }
    return TypeFits(i, AnimatorParameterType::Bool, "GetBool") && values_[i] != 0.0f;
}

float Animator::GetFloat(uint32_t id) const {
    const int i = Lookup(id, "GetFloat");
    if (i < 0 || !TypeFits(i, AnimatorParameterType::Float, "GetFloat")) {
        return 0.0f;
    }
    return values_[i];
}

// Gives no warning, so it suits asking before setting a parameter that may be absent.
bool Animator::HasParameter(uint32_t id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    GetCurrentAnimatorClipInfo(layer, out);
    return out;
}

// Fills the caller's vector, so its memory can be reused between calls. The result is empty for
// another layer, without a controller, or when the state has no clip.
void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const {
    out.clear();
    if (layer != 0) {
        GetLog().Warning("Animator on '" + GetGameObject().Name() + "' has no layer " +
                         std::to_string(layer));
        return;
    }
    if (!controller_ || state_ < 0) {
        return;
    }
    const auto& s = controller_->States()[state_];
    if (!s.clip.empty()) {
        out.push_back({s.clip, s.length, 1.0f});
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        GetLog().Warning("Animator on '" + GetGameObject().Name() + "' has no layer " +
                         std::to_string(layer));
        return info;
    }
    if (!controller_ || state_ < 0) {
        return info;
    }
    const auto& s = controller_->States()[state_];
    info.nameHash = s.hash;
    // Not wrapped to one loop: 2.25 means a quarter of the way through the third pass.
    info.normalizedTime = static_cast<float>(normalizedTime_);
    info.length = s.length;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? values_[s.speedParameter] : 1.0f;
    info.loop = s.loop;
    return info;
}

void Animator::Play(uint32_t stateHash, float normalizedTime) {
    if (!controller_) {
        WarnOnce(0, "Animator on '" + GetGameObject().Name() + "' has no controller (Play)");
        return;
    }
    const int s = controller_->FindState(stateHash);
    if (s < 0) {
        GetLog().Warning("Animator on '" + GetGameObject().Name() + "' has no state with id " +
                         std::to_string(stateHash));
        return;
    }
    // Restarts the state even if it is already playing. Negative times become 0, and so does NaN,
    // because std::max keeps its first argument when the comparison fails.
    Enter(s, std::max(0.0, static_cast<double>(normalizedTime)));
}

// The single way into a state. Equal current and previous times mean that no exit point counts as
// crossed yet, and the fresh flag lets an event exactly at the start time fire.
void Animator::Enter(int state, double normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
    previousTime_ = normalizedTime;
    enteredFresh_ = true;
    ++serial_;
}

float Animator::StateSpeed(const Def::State& s) const {
    const float parameter = s.speedParameter >= 0 ? values_[s.speedParameter] : 1.0f;
    // Each factor is held at 0 or above by itself, so time never runs backwards and two negative
    // speeds give 0 instead of a positive product.
    return std::max(0.0f, speed) * std::max(0.0f, s.speed * parameter);
}

bool Animator::ExitTimeReached(const Def::State& s, double exitTime) const {
    // Here the exit time counts from the state's start. With 1.5 on a looping state, the exit
    // opens after one and a half passes and stays open.
    if (!s.loop || exitTime >= 1.0) {
        return normalizedTime_ + kTimeEpsilon >= exitTime;
    }
    // A looping state offers the exit once per loop, from that point to the loop's end.
    const double fraction = normalizedTime_ - std::floor(normalizedTime_);
    // With an exit at 0.9, a time of 2.95 has the fraction 0.95 and passes here. A step from 0.85
    // to 1.05 leaves the fraction 0.05 and falls through to the last check, where floor(0.15) = 0
    // is greater than floor(-0.05) = -1, so the skipped point still counts.
    if (fraction + kTimeEpsilon >= exitTime) {
        return true;
    }
    // The last update wrapped past the point.
    return std::floor(normalizedTime_ - exitTime + kTimeEpsilon) >
           std::floor(previousTime_ - exitTime + kTimeEpsilon);
}

// All conditions must hold, and the exit time too if there is one. A transition with neither
// always passes.
bool Animator::Passes(const Def::Transition& t) const {
    if (t.hasExitTime && !ExitTimeReached(controller_->States()[state_], t.exitTime)) {
        return false;
    }
    for (const auto& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            // Both modes test the value alike; they differ in TryTransitions, which resets the
            // parameter only for Trigger.
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::Trigger:
                ok = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool Animator::TryTransitions() {
    const Def& c = *controller_;
    const Def::Transition* taken = nullptr;
    // Transitions from any state come before the current state's own, and within each list the
    // first that passes wins, so the order in the controller is the priority. Without
    // `canTransitionToSelf`, a lasting condition can't restart the state it has just led to.
    for (int index : c.AnyStateTransitions()) {
        const auto& t = c.Transitions()[index];
        if ((t.to != state_ || t.canTransitionToSelf) && Passes(t)) {
            taken = &t;
            break;
        }
    }
    if (taken == nullptr) {
        for (int index : c.States()[state_].transitions) {
            const auto& t = c.Transitions()[index];
            if (Passes(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken == nullptr) {
        return false;
    }
    // Only the triggers of the transition taken are used up; others stay set for a later step.
    for (const auto& cond : taken->conditions) {
        if (cond.mode == AnimatorConditionMode::Trigger) {
            SetValue(cond.parameter, 0.0f);
        }
    }
    Enter(taken->to, 0.0);
    return true;
}

// An exit time can be reached merely because time passes, with no change to either counter. One
// such transition among the candidates therefore means they must be tried on every step.
bool Animator::TransitionsTimeless() const {
    const Def& c = *controller_;
    for (int index : c.AnyStateTransitions()) {
        if (c.Transitions()[index].hasExitTime) {
            return false;
        }
    }
    for (int index : c.States()[state_].transitions) {
        if (c.Transitions()[index].hasExitTime) {
            return false;
        }
    }
    return true;
}

void Animator::Step(float deltaTime) {
    if (!controller_ || state_ < 0 || IsDestroyPending()) {
        return;
    }
    if (!settled_ || settledSerial_ != serial_ || settledValues_ != valuesSerial_) {
        // Values and state as they were when every transition failed fail them again.
        settled_ = !TryTransitions() && TransitionsTimeless();
        // Stored after the attempt, so they include the changes made by a transition just taken.
        // In that case `settled_` is false and the next step tries again from the new state.
        settledSerial_ = serial_;
        settledValues_ = valuesSerial_;
    }
    // Runs after the transitions, so a state entered in this step already receives its full time.
    Advance(deltaTime);
}

void Animator::Advance(float deltaTime) {
    const Def::State& s = controller_->States()[state_];
    // Time is counted in clip lengths: 0.1 seconds at speed 2 over a 0.5 second clip adds 0.4.
    const double delta = static_cast<double>(deltaTime) * StateSpeed(s) / s.length;
    // Written as a negation so that NaN returns as well. Returning before the fields change keeps
    // `enteredFresh_` set, so an event at the start still fires once time begins to move.
    if (!(delta > 0.0)) {
        return;
    }
    const double from = normalizedTime_;
    const double to = from + delta;
    const bool inclusive = enteredFresh_;
    previousTime_ = from;
    // The new time is stored before any event goes out; otherwise a handler's call to Play would
    // be overwritten afterwards.
    normalizedTime_ = to;
    enteredFresh_ = false;
    if (!s.events.empty()) {
        // Handlers may swap the controller; keep this one alive while its events are read.
        const std::shared_ptr<const AnimatorController> keep = controller_;
        FireEvents(s, from, to, inclusive);
    }
}

void Animator::FireEvents(const Def::State& s, double from, double to, bool inclusive) {
    // Any later difference means that a state was entered or the controller replaced, even if Play
    // chose the same state again. The remaining events are then dropped.
    const uint32_t serial = serial_;
    GameObject& object = GetGameObject();
    long firstLoop = 0;
    long lastLoop = 0;
    if (s.loop) {
        firstLoop = static_cast<long>(std::floor(from));
        // Caps the passes handled in one update; events of passes beyond the cap are skipped, not
        // postponed.
        lastLoop = std::min(static_cast<long>(std::floor(to)), firstLoop + kMaxLoopsPerUpdate);
    }
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const auto& e : s.events) {
            const double at = static_cast<double>(loop) + e.time;
            // The start is normally left out and the end included, so an event on the border of
            // two steps fires once: at 0.5 it fires in the step 0.25 to 0.5 and not in 0.5 to
            // 0.75. In a looping state, a step from 0.9 to 1.2 reaches an event at 0.1 as 1.1 in
            // the second pass.
            const bool after = inclusive ? at + kTimeEpsilon >= from : at > from;
            if (!after || at > to) {
                continue;
            }
            if (object.SendMessage(e.hash) == 0 && system_ != nullptr) {
                system_->ReportUnanswered(e.hash, e.function, object);
            }
            // The handler may have changed the state, disabled or destroyed this animator.
            if (serial_ != serial || IsDestroyPending() || !IsActiveAndEnabled() ||
                system_ == nullptr) {
                return;
            }
        }
    }
}

void Animator::OnEnable() {
    // Kept for the whole enabled time; a null pointer means that the animator isn't registered,
    // which FireEvents also checks.
    system_ = &GetEngine().GetSystem<AnimatorSystem>();
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_ != nullptr) {
        system_->Remove(*this);
        system_ = nullptr;
    }
}

void Animator::OnDestroy() {
    // Calling this again after a normal disable does nothing, because the first call cleared
    // `system_`.
    OnDisable();
}

// Writes floats as numbers, and bools and triggers as true or false. Without a controller the
// names are empty strings and the parameters an empty object.
void Animator::Describe(nlohmann::json& out) const {
    out["controller"] = controller_ ? controller_->Name() : std::string();
    out["state"] = controller_ && state_ >= 0 ? controller_->States()[state_].name : std::string();
    out["normalizedTime"] = normalizedTime_;
    out["speed"] = speed;
    nlohmann::json parameters = nlohmann::json::object();
    if (controller_) {
        const auto& ps = controller_->Parameters();
        for (size_t i = 0; i < ps.size(); ++i) {
            if (ps[i].type == AnimatorParameterType::Float) {
                parameters[ps[i].name] = values_[i];
            } else {
                parameters[ps[i].name] = values_[i] != 0.0f;
            }
        }
    }
    out["parameters"] = std::move(parameters);
}

}  // namespace engine
