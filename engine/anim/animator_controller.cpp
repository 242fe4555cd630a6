/*
 * Turns an authored definition into the state machine that animators play, refusing a bad one with
 * a message that points at the faulty entry. Create works in one pass over parameters, then
 * states, the default state and transitions; that order matters because states refer to parameters
 * and transitions refer to both. Names are resolved through FindParameter and FindState into list
 * indices as it goes, so the finished controller is linked by index. The result receives the
 * controller only after the last check has passed.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/string_hash.h"

namespace engine {

namespace {

constexpr std::string_view kAnyStateName = "*";

// Labels a definition entry for error messages by its zero-based position, plus its name if it has
// one. Index 1 of "states" named "Shoot" gives states[1] 'Shoot', while a nameless one gives just
// states[1], which still lets the author find it.
std::string Entry(std::string_view list, size_t index, std::string_view name) {
    std::string s(list);
    s += '[';
    s += std::to_string(index);
    s += ']';
    if (!name.empty()) {
        s += " '";
        s += name;
        s += '\'';
    }
    return s;
}

// Pairs each condition mode with the one parameter type it can test. Triggers have a mode of their
// own, so If on a trigger is refused just like Greater on a bool. A mode value outside the listed
// ones falls through to false.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float;
        case AnimatorConditionMode::Trigger:
            return type == AnimatorParameterType::Trigger;
    }
    return false;
}

}  // namespace

AnimatorControllerResult AnimatorController::Create(const AnimatorControllerDef& def,
                                                    std::string_view source) {
    AnimatorControllerResult result;
    // Each early return hands back a copy of the result with the error filled in and the
    // controller not yet assigned.
    auto fail = [&](const std::string& entry, const std::string& reason) {
        result.error = std::string(source) + ": " + entry + ": " + reason;
        return result;
    };

    // The constructor is private, which std::make_shared could not call, so the object is created
    // here with new.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = def.name.empty() ? std::string(source) : def.name;

    for (size_t i = 0; i < def.parameters.size(); ++i) {
        const AnimatorParameterDef& p = def.parameters[i];
        const std::string entry = Entry("parameters", i, p.name);
        if (p.name.empty()) {
            return fail(entry, "has no name");
        }
        if (!std::isfinite(p.defaultValue)) {
            return fail(entry, "defaultValue is not a finite number");
        }
        const uint32_t hash = StringHash(p.name);
        // Lookups go by hash and stop at the first match, so two parameters with one hash would
        // leave the second unreachable. The message tells a repeated name apart from two different
        // names that collide.
        if (const int other = c->FindParameter(hash); other >= 0) {
            return fail(entry, c->parameters_[other].name == p.name
                                   ? "is declared twice"
                                   : "has the same id as '" + c->parameters_[other].name + "'");
        }
        Parameter out;
        out.name = p.name;
        out.hash = hash;
        out.type = p.type;
        // Brings the default into the form its type uses: a trigger starts at 0 whatever was
        // authored, a bool becomes exactly 0 or 1 (2.5 turns into 1), and a float is kept as it
        // is.
        out.defaultValue = p.type == AnimatorParameterType::Trigger ? 0.0f
                           : p.type == AnimatorParameterType::Bool
                               ? (p.defaultValue != 0.0f ? 1.0f : 0.0f)
                               : p.defaultValue;
        c->parameters_.push_back(std::move(out));
    }

    if (def.states.empty()) {
        return fail("states", "there must be at least one state");
    }
    for (size_t i = 0; i < def.states.size(); ++i) {
        const AnimatorStateDef& s = def.states[i];
        const std::string entry = Entry("states", i, s.name);
        if (s.name.empty()) {
            return fail(entry, "has no name");
        }
        if (s.name == kAnyStateName) {
            return fail(entry, "'*' stands for any state and cannot name a state");
        }
        // Only states are searched for a clash, so a state and a parameter may share a name, such
        // as "Die".
        const uint32_t hash = StringHash(s.name);
        if (c->FindState(hash) >= 0) {
            return fail(entry, "is declared twice or shares its id with another state");
        }
        // Written as a negated comparison so that NaN fails too: NaN > 0 is false, and the
        // negation rejects it. The speed, event time, exit time and duration checks use the same
        // form.
        if (!(s.length > 0.0f) || !std::isfinite(s.length)) {
            return fail(entry, "length must be a positive number of seconds");
        }
        if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) {
            return fail(entry, "speed must be zero or more");
        }
        State out;
        out.name = s.name;
        out.hash = hash;
        out.clip = s.clip;
        out.length = s.length;
        out.loop = s.loop;
        out.speed = s.speed;
        if (!s.speedParameter.empty()) {
            // Works only because the parameters are already stored. A state that names no speed
            // parameter keeps -1.
            out.speedParameter = c->FindParameter(StringHash(s.speedParameter));
            if (out.speedParameter < 0) {
                return fail(entry, "unknown speedParameter '" + s.speedParameter + "'");
            }
            if (c->parameters_[out.speedParameter].type != AnimatorParameterType::Float) {
                return fail(entry, "speedParameter '" + s.speedParameter + "' is not a float");
            }
        }
        for (size_t k = 0; k < s.events.size(); ++k) {
            const AnimatorEventDef& e = s.events[k];
            const std::string eventEntry = entry + ": " + Entry("events", k, e.function);
            if (e.function.empty()) {
                return fail(eventEntry, "has no function");
            }
            if (!(e.time >= 0.0f && e.time <= 1.0f)) {
                return fail(eventEntry, "time must be within 0..1 of the clip");
            }
            out.events.push_back({static_cast<double>(e.time), StringHash(e.function), e.function});
        }
        // A stable sort keeps events with equal times in authored order: times 0.5, 0.2, 0.5
        // become 0.2, then the first 0.5, then the second.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        c->states_.push_back(std::move(out));
    }

    // With no name given, the index stays 0, the first state, which exists because an empty state
    // list was refused above.
    if (!def.defaultState.empty()) {
        c->defaultState_ = c->FindState(StringHash(def.defaultState));
        if (c->defaultState_ < 0) {
            return fail("defaultState", "unknown state '" + def.defaultState + "'");
        }
    }

    for (size_t i = 0; i < def.transitions.size(); ++i) {
        const AnimatorTransitionDef& t = def.transitions[i];
        const std::string entry = Entry("transitions", i, t.from + " -> " + t.to);
        Transition out;
        // "*" skips the lookup and leaves from at kAnyState. Since FindState also answers -1 for
        // an unknown name, the check below is what keeps a misspelt state from becoming an
        // any-state transition.
        if (t.from != kAnyStateName) {
            out.from = c->FindState(StringHash(t.from));
            if (out.from < 0) {
                return fail(entry, "unknown state '" + t.from + "' in from");
            }
        }
        out.to = c->FindState(StringHash(t.to));
        if (out.to < 0) {
            return fail(entry, "unknown state '" + t.to + "' in to");
        }
        // There is no upper limit, so 2.5 is accepted. The separate flag keeps an exit time of 0
        // distinct from none at all.
        if (t.exitTime.has_value()) {
            if (!(*t.exitTime >= 0.0f) || !std::isfinite(*t.exitTime)) {
                return fail(entry, "exitTime must be zero or more");
            }
            out.hasExitTime = true;
            out.exitTime = *t.exitTime;
        }
        if (!(t.duration >= 0.0f) || !std::isfinite(t.duration)) {
            return fail(entry, "duration must be zero or more");
        }
        // Without either there would be nothing to decide when the transition is taken. An exit
        // time of 0 is enough to pass.
        if (t.conditions.empty() && !out.hasExitTime) {
            return fail(entry, "needs a condition or an exit time");
        }
        out.canTransitionToSelf = t.canTransitionToSelf;
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            const AnimatorConditionDef& cond = t.conditions[k];
            const std::string condEntry = entry + ": " + Entry("conditions", k, cond.parameter);
            const int p = c->FindParameter(StringHash(cond.parameter));
            if (p < 0) {
                return fail(condEntry, "unknown parameter");
            }
            if (!ModeFits(cond.mode, c->parameters_[p].type)) {
                return fail(condEntry, "mode does not fit the parameter's type");
            }
            if (!std::isfinite(cond.threshold)) {
                return fail(condEntry, "threshold is not a finite number");
            }
            out.conditions.push_back({p, cond.mode, cond.threshold});
        }
        // Taken before the push below, so it is the position this transition is about to get: with
        // two stored, the third is index 2. Appending in definition order keeps each list in
        // authored order.
        const int index = static_cast<int>(c->transitions_.size());
        if (out.from == kAnyState) {
            c->anyStateTransitions_.push_back(index);
        } else {
            c->states_[out.from].transitions.push_back(index);
        }
        c->transitions_.push_back(std::move(out));
    }

    result.controller = std::move(c);
    return result;
}

// Linear search returning the first match. Create relies on it both to resolve names and to detect
// duplicates, so it must work on a partly filled list.
int AnimatorController::FindParameter(uint32_t hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(uint32_t hash) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
