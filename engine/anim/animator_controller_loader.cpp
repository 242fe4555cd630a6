/*
 * Turns the JSON form of an animator controller into an AnimatorControllerDef and hands it to
 * AnimatorController::Create. FromText bounds and parses the text, then FromJson reads the
 * top-level keys, the parameters, the states and the transitions in that order. Each object gets
 * its own EntryReader, and the readers of one load share a single error string, so a failure deep
 * inside an event or condition travels up as a plain false with its message already written. The
 * first failure ends the load and the half-filled definition is dropped.
 */
#include "engine/anim/animator_controller_loader.h"

#include "engine/storage/json_reader.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"

namespace engine {

namespace {

using nlohmann::json;

// The ranges of the authored numbers, both ends included; the controller then checks what
// depends on the rest (a clip length above 0, event times within 0..1).
constexpr float kMaxValue = 1e6f;       // parameter defaults and condition thresholds, +-
constexpr float kMaxLength = 3600.0f;   // a clip's seconds (the controller wants them above 0)
constexpr float kMaxSpeed = 100.0f;     // a state's speed, 0 and up
constexpr float kMaxDuration = 60.0f;   // a transition's seconds
constexpr float kMaxExitTime = 100.0f;  // normalised: past 1 waits for later loops

// Reads one entry; the first problem wins and names where it was found.
class EntryReader {
public:
    // Keeps references to j and error, so both must outlive the reader; the label is held by value
    // and may be a temporary.
    EntryReader(const json& j, std::string where, std::string& error)
        : j_(j), where_(std::move(where)), error_(error) {}

    // Has to run before the other readers: a lookup in a JSON value that is not an object finds
    // nothing, so an entry such as 5 would otherwise pass as an object with its optional keys left
    // out.
    bool IsObject(std::initializer_list<std::string_view> allowed) {
        if (!j_.is_object()) {
            return Fail("must be an object");
        }
        for (const auto& item : j_.items()) {
            bool known = false;
            for (std::string_view k : allowed) {
                known = known || item.key() == k;
            }
            if (!known) {
                return Fail("unknown key '" + item.key() + "'");
            }
        }
        return true;
    }
    // An absent optional key leaves out untouched, so the default of the definition struct stands.
    // Only presence and type are checked, so an empty string satisfies a required key.
    bool String(const char* key, std::string& out, bool required) {
        const auto it = j_.find(key);
        if (it == j_.end()) {
            return required ? Fail(std::string("missing '") + key + "'") : true;
        }
        if (!it->is_string()) {
            return Fail(std::string("'") + key + "' must be a string");
        }
        out = it->get<std::string>();
        return true;
    }
    // An optional number within [lo, hi], compared before it is narrowed to a float.
    bool Number(const char* key, float& out, float lo, float hi) {
        const auto it = j_.find(key);
        if (it == j_.end()) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(std::string("'") + key + "' must be a number");
        }
        const double value = it->get<double>();
        // The negated test also refuses NaN, for which both comparisons are false. Comparing as
        // double matters at the edge: 3600.0001 is refused for a limit of 3600, though it would
        // round to exactly 3600 as a float.
        if (!(value >= lo && value <= hi)) {
            return Fail(std::string("'") + key + "' must be within " + RangeText(lo) + ".." +
                        RangeText(hi));
        }
        out = static_cast<float>(value);
        return true;
    }
    static std::string RangeText(float v) {
        char buf[32];
        // Short form for messages: 3600 prints as "3600" and 1e6 as "1e+06", well within the
        // buffer.
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
    bool Bool(const char* key, bool& out) {
        const auto it = j_.find(key);
        if (it == j_.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(std::string("'") + key + "' must be true or false");
        }
        out = it->get<bool>();
        return true;
    }
    // Absent is an empty list.
    const json* Array(const char* key) {
        // Static, so the pointer to it stays valid after the return. Callers can then loop over an
        // absent list as usual, and a null pointer is left to mean that the key had the wrong type
        // and the error is already set.
        static const json kEmpty = json::array();
        const auto it = j_.find(key);
        if (it == j_.end()) {
            return &kEmpty;
        }
        if (!it->is_array()) {
            Fail(std::string("'") + key + "' must be a list");
            return nullptr;
        }
        // Points into the document being read, so it is good only as long as that document lives.
        return &*it;
    }
    const json& Json() const { return j_; }
    const std::string& Where() const { return where_; }
    bool Fail(const std::string& reason) {
        // Overwrites whatever was there; the first problem is the one reported only because
        // callers stop as soon as a read fails. The constant false lets them write "return
        // Fail(...)".
        error_ = where_ + ": " + reason;
        return false;
    }

private:
    const json& j_;
    std::string where_;
    std::string& error_;
};

// Builds the label of a list entry for error messages: index 2 of "states" with the name Idle and
// no parent gives "states[2] 'Idle'". It runs before the entry is validated, so it checks the
// types itself and falls back to the bare index.
std::string Child(const std::string& parent, const char* list, size_t i, const json& entry) {
    std::string s = parent.empty() ? std::string() : parent + ": ";
    s += list;
    s += '[' + std::to_string(i) + ']';
    if (entry.is_object()) {
        const auto it = entry.find("name");
        if (it != entry.end() && it->is_string()) {
            s += " '" + it->get<std::string>() + "'";
        }
    }
    return s;
}

// The type is read before defaultValue because it decides which JSON type the default must have.
// On false, p may be partly filled and the caller drops it.
bool ReadParameter(EntryReader& r, AnimatorParameterDef& p) {
    std::string type;
    if (!r.IsObject({"name", "type", "defaultValue"}) || !r.String("name", p.name, true) ||
        !r.String("type", type, true)) {
        return false;
    }
    if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        bool b = false;
        if (!r.Bool("defaultValue", b)) {
            return false;
        }
        // All defaults share one float field, so true is stored as 1 and false or an absent key as
        // 0.
        p.defaultValue = b ? 1.0f : 0.0f;
    } else if (type == "float") {
        p.type = AnimatorParameterType::Float;
        if (!r.Number("defaultValue", p.defaultValue, -kMaxValue, kMaxValue)) {
            return false;
        }
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        // Tests presence alone, so even a null defaultValue is refused.
        if (r.Json().contains("defaultValue")) {
            return r.Fail("a trigger has no defaultValue");
        }
    } else {
        return r.Fail("type '" + type + "' is not bool, float or trigger");
    }
    return true;
}

// Takes the error string besides the reader because each event gets a reader of its own, which
// must report into the same string.
bool ReadState(EntryReader& r, AnimatorStateDef& s, std::string& error) {
    if (!r.IsObject({"name", "clip", "length", "loop", "speed", "speedParameter", "events"}) ||
        !r.String("name", s.name, true) || !r.String("clip", s.clip, false) ||
        !r.Number("length", s.length, 0.0f, kMaxLength) || !r.Bool("loop", s.loop) ||
        !r.Number("speed", s.speed, 0.0f, kMaxSpeed) ||
        !r.String("speedParameter", s.speedParameter, false)) {
        return false;
    }
    // Number accepts an absent key, which would leave the struct's default of 1 second standing in
    // for the real clip length. A state without a clip may leave the length out and keeps that
    // default.
    if (!s.clip.empty() && !r.Json().contains("length")) {
        return r.Fail("missing 'length' of clip '" + s.clip + "'");
    }
    const json* events = r.Array("events");
    if (events == nullptr) {
        return false;
    }
    for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        // Extends the state's label, so a message reads like "states[0] 'Shoot': events[1]:
        // missing 'time'" after the source.
        EntryReader er(e, r.Where() + ": events[" + std::to_string(i) + "]", error);
        AnimatorEventDef ev;
        if (!er.IsObject({"time", "function"}) || !er.String("function", ev.function, true)) {
            return false;
        }
        // Checked apart from Number, which would let an absent time pass as 0 and fire the event
        // at the start of the clip.
        if (!e.contains("time")) {
            return er.Fail("missing 'time'");
        }
        if (!er.Number("time", ev.time, -kMaxValue, kMaxValue)) {
            return false;
        }
        s.events.push_back(std::move(ev));
    }
    return true;
}

// Maps the file's mode words to the enum, where "true" and "false" become If and IfNot. Whether
// the parameter exists or suits the mode is not looked at here, since this function sees one
// condition alone.
bool ReadCondition(EntryReader& r, AnimatorConditionDef& c) {
    std::string mode;
    if (!r.IsObject({"parameter", "mode", "threshold"}) ||
        !r.String("parameter", c.parameter, true) || !r.String("mode", mode, true) ||
        !r.Number("threshold", c.threshold, -kMaxValue, kMaxValue)) {
        return false;
    }
    if (mode == "true") {
        c.mode = AnimatorConditionMode::If;
    } else if (mode == "false") {
        c.mode = AnimatorConditionMode::IfNot;
    } else if (mode == "greater") {
        c.mode = AnimatorConditionMode::Greater;
    } else if (mode == "less") {
        c.mode = AnimatorConditionMode::Less;
    } else if (mode == "trigger") {
        c.mode = AnimatorConditionMode::Trigger;
    } else {
        return r.Fail("mode '" + mode + "' is not true, false, greater, less or trigger");
    }
    // Without this, a comparison with no threshold would silently compare against the default 0.
    // The other modes do not need one.
    if ((c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less) &&
        !r.Json().contains("threshold")) {
        return r.Fail("missing 'threshold'");
    }
    return true;
}

// Reads one transition with its conditions. The from and to names are only required to be strings;
// they are not matched against the states here.
bool ReadTransition(EntryReader& r, AnimatorTransitionDef& t, std::string& error) {
    if (!r.IsObject({"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}) ||
        !r.String("from", t.from, true) || !r.String("to", t.to, true) ||
        !r.Number("duration", t.duration, 0.0f, kMaxDuration) ||
        !r.Bool("canTransitionToSelf", t.canTransitionToSelf)) {
        return false;
    }
    // Presence is tested first because absent and 0 differ: without the key the optional stays
    // empty, while "exitTime": 0 gives an optional that holds 0.
    if (r.Json().contains("exitTime")) {
        float exit = 0.0f;
        if (!r.Number("exitTime", exit, 0.0f, kMaxExitTime)) {
            return false;
        }
        t.exitTime = exit;
    }
    const json* conditions = r.Array("conditions");
    if (conditions == nullptr) {
        return false;
    }
    for (size_t i = 0; i < conditions->size(); ++i) {
        EntryReader cr((*conditions)[i], r.Where() + ": conditions[" + std::to_string(i) + "]",
                       error);
        AnimatorConditionDef c;
        if (!ReadCondition(cr, c)) {
            return false;
        }
        t.conditions.push_back(std::move(c));
    }
    return true;
}

// Transitions have no name, so their label shows both ends, as in "transitions[1] 'Attack ->
// Idle'". If either end is missing or not a string, the index stands alone.
std::string TransitionEntry(size_t i, const json& entry) {
    std::string s = "transitions[" + std::to_string(i) + "]";
    if (entry.is_object()) {
        const auto from = entry.find("from");
        const auto to = entry.find("to");
        if (from != entry.end() && from->is_string() && to != entry.end() && to->is_string()) {
            s += " '" + from->get<std::string>() + " -> " + to->get<std::string>() + "'";
        }
    }
    return s;
}

}  // namespace

// The size is tested before the depth, so an oversized text is refused without being scanned for
// nesting.
AnimatorControllerResult AnimatorControllerLoader::FromText(std::string_view text,
                                                            std::string_view source) {
    // Bounded like every other data file: refused before a parse that recurses per level.
    if (text.size() > JsonReader::kMaxTextBytes ||
        JsonReader::NestingDepth(text) > JsonReader::kMaxDepth) {
        AnimatorControllerResult r;
        r.error = std::string(source) + ": larger than " +
                  std::to_string(JsonReader::kMaxTextBytes) + " bytes or nested deeper than " +
                  std::to_string(JsonReader::kMaxDepth) + " levels";
        return r;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, and
    // so comes back to the caller as an ordinary failed result.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        AnimatorControllerResult r;
        r.error = std::string(source) + ": not valid JSON";
        return r;
    }
    return FromJson(j, source);
}

AnimatorControllerResult AnimatorControllerLoader::FromJson(const nlohmann::json& j,
                                                            std::string_view source) {
    AnimatorControllerResult result;
    std::string error;
    // Captures by reference, so it picks up the message a reader has just written. The controller
    // pointer is still null at that point, which makes the result test as false.
    auto failed = [&]() {
        result.error = std::string(source) + ": " + error;
        return result;
    };
    AnimatorControllerDef def;
    EntryReader top(j, "controller", error);
    if (!top.IsObject({"name", "defaultState", "parameters", "states", "transitions"}) ||
        !top.String("name", def.name, false) ||
        !top.String("defaultState", def.defaultState, false)) {
        return failed();
    }
    const json* parameters = top.Array("parameters");
    // Each list is read only if the one before it was good. A null therefore carries through to
    // transitions, where one check covers all three, and the first error is not overwritten by a
    // later one.
    const json* states = parameters != nullptr ? top.Array("states") : nullptr;
    const json* transitions = states != nullptr ? top.Array("transitions") : nullptr;
    if (transitions == nullptr) {
        return failed();
    }
    // Entries are appended in file order, which matters for the states: an empty defaultState
    // means the first of them.
    for (size_t i = 0; i < parameters->size(); ++i) {
        EntryReader r((*parameters)[i], Child("", "parameters", i, (*parameters)[i]), error);
        AnimatorParameterDef p;
        if (!ReadParameter(r, p)) {
            return failed();
        }
        def.parameters.push_back(std::move(p));
    }
    for (size_t i = 0; i < states->size(); ++i) {
        EntryReader r((*states)[i], Child("", "states", i, (*states)[i]), error);
        AnimatorStateDef s;
        if (!ReadState(r, s, error)) {
            return failed();
        }
        def.states.push_back(std::move(s));
    }
    for (size_t i = 0; i < transitions->size(); ++i) {
        EntryReader r((*transitions)[i], TransitionEntry(i, (*transitions)[i]), error);
        AnimatorTransitionDef t;
        if (!ReadTransition(r, t, error)) {
            return failed();
        }
        def.transitions.push_back(std::move(t));
    }
    // Each entry is sound by itself at this point, but Create can still refuse the definition, so
    // its result is passed on with its own error.
    return AnimatorController::Create(def, source);
}

}  // namespace engine
