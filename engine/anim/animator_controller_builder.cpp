/*
 * Collects an animator definition through chained calls and hands it to
 * AnimatorController::Create. The builder's own methods append parameters, states and transitions,
 * while State and Transition return small handles whose calls edit the entry just added. Nothing
 * is checked along the way: names stay plain text until Build, so a transition may mention a state
 * that is added later. Handles refer back to the builder and must not outlive it.
 */
#include "engine/anim/animator_controller_builder.h"

#include "engine/anim/animator_controller.h"

namespace engine {

using Builder = AnimatorControllerBuilder;

// Looks the entry up by index on each call, because adding more states may move the stored ones. A
// handle kept from an earlier State call therefore still edits its own entry.
AnimatorStateDef& Builder::StateRef::Def() {
    return builder_.def_.states[index_];
}

Builder::StateRef& Builder::StateRef::Loop(bool loop) {
    Def().loop = loop;
    return *this;
}

Builder::StateRef& Builder::StateRef::Speed(float speed) {
    Def().speed = speed;
    return *this;
}

Builder::StateRef& Builder::StateRef::SpeedParameter(std::string_view floatParameter) {
    Def().speedParameter = std::string(floatParameter);
    return *this;
}

// Events may be added in any order, since Create sorts them by time.
Builder::StateRef& Builder::StateRef::Event(float normalizedTime, std::string_view function) {
    Def().events.push_back({normalizedTime, std::string(function)});
    return *this;
}

AnimatorTransitionDef& Builder::TransitionRef::Def() {
    return builder_.def_.transitions[index_];
}

// Conditions accumulate, so chaining WhenTrue and WhenGreater leaves two on the same transition; a
// repeated call adds another instead of replacing the first.
Builder::TransitionRef& Builder::TransitionRef::Add(std::string_view parameter,
                                                    AnimatorConditionMode mode, float threshold) {
    Def().conditions.push_back({std::string(parameter), mode, threshold});
    return *this;
}

// The mode carries the whole test here; the 0 merely fills the threshold field, as in WhenFalse
// and OnTrigger.
Builder::TransitionRef& Builder::TransitionRef::WhenTrue(std::string_view boolParameter) {
    return Add(boolParameter, AnimatorConditionMode::If, 0.0f);
}

Builder::TransitionRef& Builder::TransitionRef::WhenFalse(std::string_view boolParameter) {
    return Add(boolParameter, AnimatorConditionMode::IfNot, 0.0f);
}

Builder::TransitionRef& Builder::TransitionRef::WhenGreater(std::string_view floatParameter,
                                                            float threshold) {
    return Add(floatParameter, AnimatorConditionMode::Greater, threshold);
}

Builder::TransitionRef& Builder::TransitionRef::WhenLess(std::string_view floatParameter,
                                                         float threshold) {
    return Add(floatParameter, AnimatorConditionMode::Less, threshold);
}

Builder::TransitionRef& Builder::TransitionRef::OnTrigger(std::string_view triggerParameter) {
    return Add(triggerParameter, AnimatorConditionMode::Trigger, 0.0f);
}

// Calling this at all gives the transition an exit time, even with 0, and that lets Create accept
// it without conditions. A second call replaces the value.
Builder::TransitionRef& Builder::TransitionRef::ExitTime(float normalizedTime) {
    Def().exitTime = normalizedTime;
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::Duration(float seconds) {
    Def().duration = seconds;
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::CanTransitionToSelf(bool can) {
    Def().canTransitionToSelf = can;
    return *this;
}

Builder::AnimatorControllerBuilder(std::string name) {
    def_.name = std::move(name);
}

// Defaults share one float field across the parameter types, so true is stored as 1 and false as
// 0.
Builder& Builder::Bool(std::string_view name, bool defaultValue) {
    def_.parameters.push_back(
        {std::string(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
    return *this;
}

Builder& Builder::Float(std::string_view name, float defaultValue) {
    def_.parameters.push_back({std::string(name), AnimatorParameterType::Float, defaultValue});
    return *this;
}

Builder& Builder::Trigger(std::string_view name) {
    def_.parameters.push_back({std::string(name), AnimatorParameterType::Trigger, 0.0f});
    return *this;
}

// The handle gets the index of the entry just pushed, size minus one. A repeated name is still
// added here and is reported by Create.
Builder::StateRef Builder::State(std::string_view name, std::string_view clip, float length) {
    AnimatorStateDef s;
    s.name = std::string(name);
    s.clip = std::string(clip);
    s.length = length;
    def_.states.push_back(std::move(s));
    return StateRef(*this, def_.states.size() - 1);
}

Builder::TransitionRef Builder::Transition(std::string_view from, std::string_view to) {
    AnimatorTransitionDef t;
    t.from = std::string(from);
    t.to = std::string(to);
    def_.transitions.push_back(std::move(t));
    return TransitionRef(*this, def_.transitions.size() - 1);
}

Builder& Builder::DefaultState(std::string_view name) {
    def_.defaultState = std::string(name);
    return *this;
}

// The definition's name doubles as the error source, so messages from a builder named "Hero" start
// with "Hero: ". The definition is passed on without being changed, so the builder can be extended
// and built again.
AnimatorControllerResult Builder::Build() const {
    return AnimatorController::Create(def_, def_.name);
}

}  // namespace engine
