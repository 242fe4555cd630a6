#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_types.h"

namespace engine {

// A validated state machine: parameters, states with their clips and events, transitions.
// Immutable once built and shared by every animator that plays it.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        uint32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float defaultValue = 0.0f;
    };
    struct Event {
        double time = 0.0;  // normalised
        uint32_t hash = 0;
        std::string function;
    };
    struct Condition {
        int parameter = 0;  // index into Parameters()
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 0.0;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        uint32_t hash = 0;
        std::string clip;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        int speedParameter = -1;       // index into Parameters(), or -1
        std::vector<Event> events;     // by time
        std::vector<int> transitions;  // indices into Transitions(), in authored order
    };
    static constexpr int kAnyState = -1;

    // Validates the definition; errors read "<source>: <entry>: <reason>".
    static AnimatorControllerResult Create(const AnimatorControllerDef& def,
                                           std::string_view source);

    const std::string& Name() const { return name_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    // Checked before the current state's own transitions.
    const std::vector<int>& AnyStateTransitions() const { return anyStateTransitions_; }
    int DefaultState() const { return defaultState_; }

    // Index, or -1.
    int FindParameter(uint32_t hash) const;
    int FindState(uint32_t hash) const;

private:
    AnimatorController() = default;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyStateTransitions_;
    int defaultState_ = 0;
};

}  // namespace engine
