/*
 * Turns the text of a script into a checked list of steps. Load reads the file and hands it to
 * Parse, which tests size and nesting, parses the JSON and passes the array entries to ReadStep;
 * that picks the action, refuses foreign keys and leaves most value checks to small helpers. The
 * reason for a failure gains the step number and file name on its way out, and the first fault
 * ends the parse.
 */
#include "app/script/script_parser.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace app {

namespace {

using nlohmann::json;

// A bad value as the message shows it: cut, so that a huge one does not flood the terminal.
std::string Shown(const json& v) {
    constexpr size_t kMaxShown = 60;
    // The replace handler substitutes a character for invalid UTF-8, where the default one would
    // throw while an error is being reported.
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShown) {
        const size_t whole = text.size();
        text.resize(kMaxShown);
        text += "... (" + std::to_string(kMaxShown) + " of " + std::to_string(whole) +
                " characters shown)";
    }
    return text;
}

struct Action {
    const char* key;
    ScriptStep::Kind kind;
};

// ReadStep looks its keys up here, so a new action needs a row, a larger array size, a case in the
// switch and its extra keys allowed.
constexpr std::array<Action, 8> kActions{{
    {"hold", ScriptStep::Kind::Hold},
    {"release", ScriptStep::Kind::Release},
    {"click", ScriptStep::Kind::Click},
    {"wait", ScriptStep::Kind::Wait},
    {"load", ScriptStep::Kind::Load},
    {"dump", ScriptStep::Kind::Dump},
    {"expect", ScriptStep::Kind::Expect},
    {"finger", ScriptStep::Kind::Finger},
}};

// A longer session is a mistake in the file, not a test (a day of 1/60 s frames).
constexpr double kMaxSeconds = 86400.0;

// The range is tested on the double, before narrowing, and out keeps its old value on failure.
// Zero is allowed.
bool Seconds(const json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double s = v.get<double>();
    if (!std::isfinite(s) || s < 0.0 || s > kMaxSeconds) {
        return false;
    }
    out = static_cast<float>(s);
    return true;
}

// The type test must come first, as get_ref throws on a value that is not a string.
bool Name(const json& v, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        return false;
    }
    out = v.get<std::string>();
    return true;
}

// Each axis is limited by itself, so [1, 1] passes although its length is about 1.41;
// StickThumb::Hold scales it back to 1. The negated comparisons would also turn down a NaN.
bool Stick(const json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        return false;
    }
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    if (!(std::abs(x) <= 1.0) || !(std::abs(y) <= 1.0)) {
        return false;
    }
    out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Here v is the value under 'finger' and entry is the whole step, needed for 'at' and the optional
// 'id'. Without 'id' the step keeps the default finger 1, so a down and its up belong together
// without naming one.
bool ReadFinger(const json& entry, const json& v, ScriptStep& step, std::string& reason) {
    // A value that is not a string becomes an empty kind and ends in the error branch below.
    const std::string kind = v.is_string() ? v.get<std::string>() : std::string();
    if (kind == "down") {
        step.fingerKind = engine::PointerEvent::Kind::Down;
    } else if (kind == "move") {
        step.fingerKind = engine::PointerEvent::Kind::Move;
    } else if (kind == "up") {
        step.fingerKind = engine::PointerEvent::Kind::Up;
    } else {
        reason = "'finger' wants \"down\", \"move\" or \"up\", not " + v.dump();
        return false;
    }
    const json* at = entry.contains("at") ? &entry.at("at") : nullptr;
    // Shape and types are settled before the numbers are read. A missing 'at', a wrong shape and a
    // point off the screen then share one message.
    bool placed = at != nullptr && at->is_array() && at->size() == 2 && (*at)[0].is_number() &&
                  (*at)[1].is_number();
    if (placed) {
        const double x = (*at)[0].get<double>();
        const double y = (*at)[1].get<double>();
        placed = x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0;
        step.at = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    if (!placed) {
        reason =
            "a 'finger' step wants 'at': [x, y], each from 0 to 1 across the screen from "
            "its top-left corner, not " +
            (at != nullptr ? at->dump() : std::string("nothing"));
        return false;
    }
    if (entry.contains("id")) {
        const json& id = entry.at("id");
        // A parsed integer may be unsigned 64-bit: one of 2^63 or more turns negative as int64_t,
        // so the sign test refuses it too.
        if (!id.is_number_integer() || id.get<int64_t>() < 0) {
            reason = "'id' wants a whole number from 0 up, not " + id.dump();
            return false;
        }
        step.finger = id.get<int64_t>();
    }
    return true;
}

// Fills `step` from one entry; false with `reason`.
bool ReadStep(const json& entry, ScriptStep& step, std::string& reason) {
    if (!entry.is_object()) {
        reason = "a step is an object such as {\"wait\": 1}, not " + Shown(entry);
        return false;
    }
    // The scan goes on after a match to catch a second action. A step with both wait and click is
    // refused, and the message names click first because the table order decides, not the file.
    const Action* action = nullptr;
    for (const Action& a : kActions) {
        if (entry.contains(a.key)) {
            if (action != nullptr) {
                reason = std::string("one action per step, but it has both '") + action->key +
                         "' and '" + a.key + "'";
                return false;
            }
            action = &a;
        }
    }
    if (action == nullptr) {
        reason =
            "no action; a step has one of hold, release, click, wait, load, dump, expect, "
            "finger";
        return false;
    }
    step.kind = action->kind;
    // The extra keys allowed depend on the action: 'seconds' passes beside hold but is refused
    // beside wait, whose own value is the time. A misspelt optional key thus fails instead of
    // being ignored.
    for (const auto& [key, value] : entry.items()) {
        const bool known =
            key == action->key || (step.kind == ScriptStep::Kind::Hold && key == "seconds") ||
            (step.kind == ScriptStep::Kind::Expect && (key == "active" || key == "text")) ||
            (step.kind == ScriptStep::Kind::Finger && (key == "at" || key == "id"));
        if (!known) {
            reason = "unknown key '" + key + "' in a '" + action->key + "' step";
            return false;
        }
    }
    const json& v = entry.at(action->key);
    switch (step.kind) {
        case ScriptStep::Kind::Hold:
            if (!Stick(v, step.stick)) {
                reason = "'hold' wants [x, y] with both between -1 and 1, not " + Shown(v);
                return false;
            }
            // Without 'seconds' the step keeps 0, which ScriptPlayer still plays as one frame.
            if (entry.contains("seconds") && !Seconds(entry.at("seconds"), step.seconds)) {
                reason = "'seconds' wants a number of seconds from 0 to 86400, not " +
                         Shown(entry.at("seconds"));
                return false;
            }
            return true;
        case ScriptStep::Kind::Release:
            // Compared as JSON values, so false, 1 and the string "true" are refused.
            if (v != json(true)) {
                reason = "'release' takes true, not " + Shown(v);
                return false;
            }
            return true;
        case ScriptStep::Kind::Wait:
            if (!Seconds(v, step.seconds)) {
                reason = "'wait' wants a number of seconds from 0 to 86400, not " + Shown(v);
                return false;
            }
            return true;
        case ScriptStep::Kind::Finger:
            return ReadFinger(entry, v, step, reason);
        case ScriptStep::Kind::Click:
        case ScriptStep::Kind::Load:
        case ScriptStep::Kind::Dump:
        case ScriptStep::Kind::Expect:
            // Only the form of the name is checked here; whether it exists is found out when the
            // step is played.
            if (!Name(v, step.name)) {
                reason =
                    std::string("'") + action->key + "' wants a non-empty name, not " + Shown(v);
                return false;
            }
            break;
    }
    if (step.kind != ScriptStep::Kind::Expect) {
        return true;
    }
    if (entry.contains("active")) {
        if (!entry.at("active").is_boolean()) {
            reason = "'active' wants true or false, not " + Shown(entry.at("active"));
            return false;
        }
        // A separate flag is needed because false is a valid expectation, just as an empty string
        // is for the text below.
        step.checkActive = true;
        step.active = entry.at("active").get<bool>();
    }
    if (entry.contains("text")) {
        if (!entry.at("text").is_string()) {
            reason = "'text' wants a string, not " + Shown(entry.at("text"));
            return false;
        }
        step.checkText = true;
        step.text = entry.at("text").get<std::string>();
    }
    if (!step.checkActive && !step.checkText) {
        reason = "'expect' needs 'active' or 'text' (or both) to check";
        return false;
    }
    return true;
}

}  // namespace

bool ScriptParser::Parse(std::string_view text, std::string_view fileName,
                         std::vector<ScriptStep>& out, std::string& error) {
    const std::string file(fileName);
    // Checked first, so that an oversized text is neither scanned for nesting nor parsed.
    if (text.size() > engine::JsonReader::kMaxTextBytes) {
        error = file + ": the script is larger than " +
                std::to_string(engine::JsonReader::kMaxTextBytes) + " bytes";
        return false;
    }
    // Nesting is refused before the parse: both the parse and the messages recurse per level.
    if (engine::JsonReader::NestingDepth(text) > engine::JsonReader::kMaxDepth) {
        error = file + ": arrays and objects are nested deeper than " +
                std::to_string(engine::JsonReader::kMaxDepth) + " levels";
        return false;
    }
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = file + ": not valid JSON: " + engine::JsonReader::ErrorText(e.what());
        return false;
    }
    if (!root.is_array()) {
        error = file + ": a script is a JSON array of steps, not " + std::string(root.type_name());
        return false;
    }
    // Steps gather in a local list, so a fault in the last entry leaves the caller's list as it
    // was.
    std::vector<ScriptStep> steps;
    steps.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        ScriptStep step;
        step.number = static_cast<int>(i) + 1;
        std::string reason;
        if (!ReadStep(root[i], step, reason)) {
            error = file + ": step " + std::to_string(step.number) + ": " + reason;
            return false;
        }
        steps.push_back(std::move(step));
    }
    out = std::move(steps);
    return true;
}

// The path also serves as the file name in the messages from Parse.
bool ScriptParser::Load(const std::string& path, std::vector<ScriptStep>& out, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::FileStore::ReadText(path, &why);
    if (!text) {
        error = path + ": cannot read the script file: " + why;
        return false;
    }
    return Parse(*text, path, out, error);
}

}  // namespace app
