#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnimatorController;

// Definitions of an animator controller, as authored. The JSON keys of a controller file are
// these field names (see AnimatorControllerLoader for the file form).

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools: non-zero is true; triggers start unset; floats +-1e6
};

// Bool: If (true) / IfNot (false); Float: Greater / Less than `threshold`; Trigger: set.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Trigger };

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // Greater / Less only; +-1e6
};

// A named operation called on the animator's object when the clip passes `time`.
struct AnimatorEventDef {
    float time = 0.0f;  // normalised, 0..1 of the clip
    std::string function;
};

struct AnimatorStateDef {
    std::string name;
    std::string clip;     // empty: a state without a clip (no clip info is reported)
    float length = 1.0f;  // seconds of the clip at speed 1; above 0, at most 3600
    bool loop = false;
    float speed = 1.0f;          // base speed multiplier, 0..100
    std::string speedParameter;  // optional float parameter multiplying the speed
    std::vector<AnimatorEventDef> events;
};

// Transitions are instant; `duration` is kept for the authored form and not blended.
struct AnimatorTransitionDef {
    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorConditionDef> conditions;
    std::optional<float> exitTime;     // normalised time of the source state, 0..100
    float duration = 0.0f;             // seconds, 0..60; ignored
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorControllerDef {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
};

// A built controller, or the reason it could not be built (naming the source and the entry).
struct AnimatorControllerResult {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
    explicit operator bool() const { return controller != nullptr; }
};

}  // namespace engine
