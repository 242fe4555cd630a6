#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator_types.h"

namespace engine {

// Builds a controller in C++ content:
//   AnimatorControllerBuilder b("Hero");
//   b.Bool("isShooting").Float("AttackSpeed", 1.0f).Trigger("Die");
//   b.State("Idle", "Idle", 1.0f).Loop();
//   b.State("Shoot", "Shoot", 0.6f)
//       .Loop()
//       .SpeedParameter("AttackSpeed")
//       .Event(0.5f, "ParentAttack");
//   b.Transition("Idle", "Shoot").WhenTrue("isShooting");
//   b.Transition("*", "Die").OnTrigger("Die");
//   AnimatorControllerResult r = b.Build();
// The first state is the default unless DefaultState names another.
class AnimatorControllerBuilder {
public:
    class StateRef {
    public:
        StateRef& Loop(bool loop = true);
        StateRef& Speed(float speed);
        StateRef& SpeedParameter(std::string_view floatParameter);
        StateRef& Event(float normalizedTime, std::string_view function);

    private:
        friend class AnimatorControllerBuilder;
        StateRef(AnimatorControllerBuilder& b, size_t i) : builder_(b), index_(i) {}
        AnimatorStateDef& Def();
        AnimatorControllerBuilder& builder_;
        size_t index_;
    };
    class TransitionRef {
    public:
        TransitionRef& WhenTrue(std::string_view boolParameter);
        TransitionRef& WhenFalse(std::string_view boolParameter);
        TransitionRef& WhenGreater(std::string_view floatParameter, float threshold);
        TransitionRef& WhenLess(std::string_view floatParameter, float threshold);
        TransitionRef& OnTrigger(std::string_view triggerParameter);
        TransitionRef& ExitTime(float normalizedTime);
        TransitionRef& Duration(float seconds);
        TransitionRef& CanTransitionToSelf(bool can = true);

    private:
        friend class AnimatorControllerBuilder;
        TransitionRef(AnimatorControllerBuilder& b, size_t i) : builder_(b), index_(i) {}
        TransitionRef& Add(std::string_view parameter, AnimatorConditionMode mode, float threshold);
        AnimatorTransitionDef& Def();
        AnimatorControllerBuilder& builder_;
        size_t index_;
    };

    explicit AnimatorControllerBuilder(std::string name);

    AnimatorControllerBuilder& Bool(std::string_view name, bool defaultValue = false);
    AnimatorControllerBuilder& Float(std::string_view name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Trigger(std::string_view name);
    // `length` in seconds; an empty clip name makes a state without a clip.
    StateRef State(std::string_view name, std::string_view clip, float length);
    // `from` "*" is any state.
    TransitionRef Transition(std::string_view from, std::string_view to);
    AnimatorControllerBuilder& DefaultState(std::string_view name);

    const AnimatorControllerDef& Def() const { return def_; }
    // Errors name the controller and the entry, as for files.
    AnimatorControllerResult Build() const;

private:
    AnimatorControllerDef def_;
};

}  // namespace engine
