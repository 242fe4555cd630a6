/*
 * Checks both sides of script parsing: good JSON text becomes a list of ScriptStep values, while
 * bad text gives false, a short reason and no steps. Parse works on text and takes a file name
 * that shows up in its messages, while Load starts from a path and reports what is wrong with it.
 * The tests run from well-formed steps through malformed ones to oversized input and paths that
 * are not files.
 */
#include "app/script/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(ScriptParserTest, ReadsEveryKindOfStep) {
    const char* text = R"([
        {"load": "Level1"},
        {"wait": 0.5},
        {"hold": [0.6, -0.8], "seconds": 1.25},
        {"hold": [1, 0]},
        {"release": true},
        {"click": "PauseButton"},
        {"expect": "GoldText", "text": "0"},
        {"expect": "SkillPanel", "active": false},
        {"expect": "LevelText", "active": true, "text": "Lv.2"},
        {"dump": "out/state.json"}
    ])";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ScriptParser::Parse(text, "s.json", steps, error)) << error;
    ASSERT_EQ(steps.size(), 10u);
    using K = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, K::Load);
    EXPECT_EQ(steps[0].name, "Level1");
    EXPECT_EQ(steps[1].kind, K::Wait);
    EXPECT_FLOAT_EQ(steps[1].seconds, 0.5f);
    EXPECT_EQ(steps[2].kind, K::Hold);
    EXPECT_FLOAT_EQ(steps[2].stick.x, 0.6f);
    EXPECT_FLOAT_EQ(steps[2].stick.y, -0.8f);
    EXPECT_FLOAT_EQ(steps[2].seconds, 1.25f);
    // A hold without 'seconds' parses to 0 rather than being refused.
    EXPECT_FLOAT_EQ(steps[3].seconds, 0.0f);
    EXPECT_EQ(steps[4].kind, K::Release);
    EXPECT_EQ(steps[5].kind, K::Click);
    EXPECT_EQ(steps[5].name, "PauseButton");
    // An expect step can test the text, the visibility or both. checkText and checkActive record
    // which keys were written, so that a false 'active' is told apart from no 'active' at all.
    EXPECT_TRUE(steps[6].checkText);
    EXPECT_FALSE(steps[6].checkActive);
    EXPECT_EQ(steps[6].text, "0");
    EXPECT_TRUE(steps[7].checkActive);
    EXPECT_FALSE(steps[7].active);
    EXPECT_FALSE(steps[7].checkText);
    EXPECT_TRUE(steps[8].checkActive && steps[8].checkText);
    EXPECT_EQ(steps[9].kind, K::Dump);
    EXPECT_EQ(steps[9].name, "out/state.json");
    for (size_t i = 0; i < steps.size(); ++i) {
        // Step numbers count from 1, matching the 'step 2' wording of the error messages.
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
    }
}

TEST(ScriptParserTest, FingerStepsCarryTheirKindPlaceAndFinger) {
    const char* text = R"([
        {"finger": "down", "at": [0.5, 0.75]},
        {"finger": "move", "at": [0, 1], "id": 2},
        {"finger": "up", "at": [1, 0], "id": 0}
    ])";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ScriptParser::Parse(text, "s.json", steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    using P = engine::PointerEvent::Kind;
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Finger);
    EXPECT_EQ(steps[0].fingerKind, P::Down);
    // No 'id' was given, so the finger defaults to 1; an explicit 0 stays 0 in the third step.
    EXPECT_EQ(steps[0].finger, 1);
    EXPECT_EQ(steps[0].at, engine::Vec2(0.5f, 0.75f));
    EXPECT_EQ(steps[1].fingerKind, P::Move);
    EXPECT_EQ(steps[1].finger, 2);
    EXPECT_EQ(steps[2].fingerKind, P::Up);
    EXPECT_EQ(steps[2].finger, 0);
    EXPECT_EQ(steps[2].at, engine::Vec2(1.0f, 0.0f));
}

TEST(ScriptParserTest, AnEmptyListIsAnEmptySession) {
    // The list starts with one step in it, so the final check proves that Parse clears what the
    // caller passed in.
    std::vector<ScriptStep> steps{ScriptStep{}};
    std::string error;
    ASSERT_TRUE(ScriptParser::Parse(" [ ] ", "s.json", steps, error)) << error;
    EXPECT_TRUE(steps.empty());
}

struct Malformed {
    const char* text;
    const char* mentions;  // besides the file name, the message names this
};

TEST(ScriptParserTest, MalformedFilesNameTheFileTheStepAndTheReason) {
    // The rows go from broken JSON through wrong shapes of list and step to wrong values for
    // single keys. Ranges count as well as types: [0, 2] is too far for a stick, and 1.5 lies
    // beyond the screen's 0 to 1.
    const std::vector<Malformed> cases = {
        {R"([{"wait": 1},)", "not valid JSON"},
        {R"({"wait": 1})", "JSON array"},
        {R"([{"wait": 1}, 3])", "step 2: a step is an object"},
        {R"([{"wait": 1}, {}])", "step 2: no action"},
        {R"([{"wait": 1, "click": "A"}])", "step 1: one action per step"},
        {R"([{"wait": -1}])", "step 1: 'wait' wants a number of seconds"},
        {R"([{"wait": "1"}])", "step 1: 'wait'"},
        {R"([{"hold": [0, 2]}])", "step 1: 'hold' wants [x, y]"},
        {R"([{"hold": [0]}])", "'hold' wants [x, y]"},
        {R"([{"hold": [0, 1], "seconds": "long"}])", "'seconds'"},
        {R"([{"hold": [0, 1], "secs": 2}])", "unknown key 'secs'"},
        {R"([{"click": ""}])", "'click' wants a non-empty name"},
        {R"([{"click": 4}])", "'click' wants a non-empty name"},
        {R"([{"release": false}])", "'release' takes true"},
        {R"([{"expect": "GoldText"}])", "needs 'active' or 'text'"},
        {R"([{"expect": "GoldText", "text": 12}])", "'text' wants a string"},
        {R"([{"expect": "GoldText", "active": "yes"}])", "'active' wants true or false"},
        {R"([{"load": "Level1", "active": true}])", "unknown key 'active'"},
        {R"([{"finger": "tap", "at": [0.5, 0.5]}])", "'finger' wants \"down\""},
        {R"([{"finger": "down"}])", "wants 'at': [x, y]"},
        {R"([{"finger": "down", "at": [0.5, 1.5]}])", "wants 'at': [x, y]"},
        {R"([{"finger": "up", "at": [0.5, 0.5], "id": -2}])", "'id' wants a whole number"},
        {R"([{"finger": "up", "at": [0.5, 0.5], "seconds": 1}])", "unknown key 'seconds'"},
    };
    for (const Malformed& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse(c.text, "bad.json", steps, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // the prefix.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Steps read before the bad one must not leak out: in the third row a valid wait comes
        // first, yet the list stays empty.
        EXPECT_TRUE(steps.empty()) << c.text;
    }
}

TEST(ScriptParserTest, AMissingFileIsAnError) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ScriptParser::Load("/nonexistent/dir/session.json", steps, error));
    EXPECT_NE(error.find("/nonexistent/dir/session.json"), std::string::npos) << error;
}

// Hostile scripts: each is refused with one short message that says why, and none crashes,
// hangs or floods the terminal.
TEST(ScriptParserTest, HostileScriptsAreRefusedWithAShortReason) {
    // The brackets balance, so this is valid JSON and the refusal has to come from the depth
    // limit.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // 'wait' refuses a string, and the message about it has to cut 600,000 characters down to a
    // few.
    const std::string hugeValue = "[{\"wait\": \"" + std::string(600000, 'x') + "\"}]";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"nested 50,000 deep", deep, "nested deeper than 64 levels"},
        {"nested deep inside a step", "[{\"wait\": " + deep + "}]", "nested deeper than 64"},
        {"a 600 KB value", hugeValue, "characters shown"},
        {"larger than the cap", std::string(5u << 20, ' '), "larger than"},
        // Found by fuzzing: the parse error quotes the whitespace it last read.
        {"a parse error after a long run of blanks",
         "[{" + std::string(1000, '\r') + "\xe6" + "5555", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse(c.text, "s.json", steps, error));
        // Prints just the start of the message, so a failure here does not flood the output
        // itself.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 300u);
    }
}

TEST(ScriptParserTest, WhatIsNotAFileIsNamedAsSuch) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // /dev/zero never reaches an end, so reading it whole would not finish; the kind of file has
    // to be checked before its content is read.
    const Case cases[] = {
        {"/tmp", "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
        {"/nonexistent/dir/session.json", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ScriptParser::Load(c.path, steps, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A path problem must not be passed off as bad JSON.
        EXPECT_EQ(error.find("not valid JSON"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace app
