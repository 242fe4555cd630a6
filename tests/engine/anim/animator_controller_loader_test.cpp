/*
 * Checks that controllers read from JSON text play as written and that bad ones are refused with
 * an exact message. One test loads a complete hero controller, runs it on the shared animator
 * fixture and follows it from idle through shooting to death. The parameterised cases feed one
 * faulty text each to the loader and compare the whole error string. A final test shows that the
 * code builder reports a fault in the same words.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/animator_controller_loader.h"
#include "tests/engine/anim/anim_fixture.h"

namespace animtest {
namespace {

using engine::AnimatorControllerLoader;

// Several details are there for the test to tell apart. Run is listed before Idle, so starting in
// the first state would be noticed, and the state Dead plays a clip called Die, so state and clip
// names cannot be confused. An event's time is a fraction of the clip: 0.5 of the 0.6 s Shoot clip
// is 0.3 s at normal speed.
constexpr const char* kHero = R"({
  "name": "Hero",
  "defaultState": "Idle",
  "parameters": [
    {"name": "isRunning", "type": "bool"},
    {"name": "isIdle", "type": "bool", "defaultValue": true},
    {"name": "isShooting", "type": "bool"},
    {"name": "AttackSpeed", "type": "float", "defaultValue": 1},
    {"name": "Die", "type": "trigger"}
  ],
  "states": [
    {"name": "Run", "clip": "Run", "length": 0.7, "loop": true},
    {"name": "Idle", "clip": "Idle", "length": 1.5, "loop": true},
    {"name": "Shoot", "clip": "Shoot", "length": 0.6, "loop": true,
     "speedParameter": "AttackSpeed", "events": [{"time": 0.5, "function": "ParentAttack"}]},
    {"name": "Dead", "clip": "Die", "length": 1.2}
  ],
  "transitions": [
    {"from": "*", "to": "Dead", "conditions": [{"parameter": "Die", "mode": "trigger"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "true"}]},
    {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "isShooting", "mode": "true"}],
     "duration": 0.1},
    {"from": "Shoot", "to": "Idle", "conditions": [{"parameter": "isShooting", "mode": "false"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "false"}]}
  ]
})";

TEST_F(AnimatorTest, LoadedControllerPlaysAsAuthored) {
    engine::AnimatorControllerResult r = AnimatorControllerLoader::FromText(kHero, "hero.json");
    // Nothing below makes sense without a controller, so the test stops here and prints the
    // loader's reason.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.controller->Name(), "Hero");

    object = e.CreateObject("Hero");
    sink = object->AddComponent<EventSink>(std::vector<std::string>{"ParentAttack"});
    auto* a = object->AddComponent<engine::Animator>(r.controller);
    // Checked before any frame has run, so the animator must enter its default state as soon as it
    // is added.
    EXPECT_EQ(Clip(*a), "Idle") << "defaultState, not the first state";
    EXPECT_TRUE(a->GetBool("isIdle"));
    EXPECT_FLOAT_EQ(a->GetFloat("AttackSpeed"), 1.0f);

    a->SetBool("isShooting", true);
    // At speed 2 the 0.6 s clip takes 0.3 s per loop and its event comes 0.15 s into each loop.
    // The fourth event would be due at 1.05 s, just after the 1 s run below.
    a->SetFloat("AttackSpeed", 2.0f);
    RunFor(1.0f);
    EXPECT_EQ(Clip(*a), "Shoot");
    EXPECT_EQ(sink->Count("ParentAttack"), 3);  // 0.15 s, 0.45 s, 0.75 s
    // Fired while Shoot is playing, which has no transition of its own to Dead, so the one from
    // "*" has to apply.
    a->SetTrigger("Die");
    e.Frame(kFrame);
    // One frame is enough to leave Shoot. The name compared is that of the clip, since the state
    // itself is called Dead.
    EXPECT_EQ(Clip(*a), "Die");
}

// A faulty controller text and the complete message expected for it, including the file name in
// front.
struct BadCase {
    const char* json;
    const char* error;
};

class BadController : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadController, NamesTheEntryAndTheReason) {
    const BadCase c = GetParam();
    // The second argument is just the name to put in front of messages. The text comes from the
    // first, so no file called gate.json has to exist.
    engine::AnimatorControllerResult r = AnimatorControllerLoader::FromText(c.json, "gate.json");
    EXPECT_FALSE(r);
    // Compares the whole message, so a change in the loader's wording has to be repeated in the
    // cases below.
    EXPECT_EQ(r.error, c.error);
}

// A message leads from the outside in: file, list with an index counted from 0, the entry's name
// in quotes, then the reason. For a transition the name is 'from -> to', and an entry without a
// name shows its index alone, as in "events[0]: missing 'function'". The cases also show that a
// state with no clip needs no length: {"name": "A"} gets past the state checks, so the later fault
// is the one reported. A new case should contain a single fault, or its message depends on the
// order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Files, BadController,
    ::testing::Values(
        BadCase{R"({"states": [)", "gate.json: not valid JSON"},
        BadCase{R"([])", "gate.json: controller: must be an object"},
        BadCase{R"({"states": []})", "gate.json: states: there must be at least one state"},
        BadCase{R"({"states": [{"name": "Idle", "clip": "Idle", "lenght": 1}]})",
                "gate.json: states[0] 'Idle': unknown key 'lenght'"},
        BadCase{R"({"states": [{"name": "Idle", "clip": "Idle"}]})",
                "gate.json: states[0] 'Idle': missing 'length' of clip 'Idle'"},
        BadCase{R"({"states": [{"name": "Idle", "clip": "Idle", "length": 0}]})",
                "gate.json: states[0] 'Idle': length must be a positive number of seconds"},
        BadCase{R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                "gate.json: states[1] 'A': is declared twice or shares its id with another state"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "int"}], "states": [{"name": "A"}]})",
                "gate.json: parameters[0] 'Open': type 'int' is not bool, float or trigger"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "bool", "defaultValue": 1}],
                    "states": [{"name": "A"}]})",
                "gate.json: parameters[0] 'Open': 'defaultValue' must be true or false"},
        BadCase{R"({"states": [{"name": "A", "events": [{"time": 1.5, "function": "Hit"}]}]})",
                "gate.json: states[0] 'A': events[0] 'Hit': time must be within 0..1 of the clip"},
        BadCase{R"({"states": [{"name": "A", "events": [{"time": 0.5}]}]})",
                "gate.json: states[0] 'A': events[0]: missing 'function'"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "bool"}],
                    "states": [{"name": "A", "speedParameter": "Open"}]})",
                "gate.json: states[0] 'A': speedParameter 'Open' is not a float"},
        BadCase{R"({"states": [{"name": "A"}], "defaultState": "B"})",
                "gate.json: defaultState: unknown state 'B'"},
        BadCase{R"({"states": [{"name": "Closed"}],
                    "transitions": [{"from": "Closed", "to": "Opened", "exitTime": 1}]})",
                "gate.json: transitions[0] 'Closed -> Opened': unknown state 'Opened' in to"},
        BadCase{R"({"states": [{"name": "Closed"}, {"name": "Opened"}],
                    "transitions": [{"from": "Closed", "to": "Opened"}]})",
                "gate.json: transitions[0] 'Closed -> Opened': needs a condition or an exit time"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "bool"}],
                    "states": [{"name": "Closed"}, {"name": "Opened"}],
                    "transitions": [{"from": "Closed", "to": "Opened",
                      "conditions": [{"parameter": "Opn", "mode": "true"}]}]})",
                "gate.json: transitions[0] 'Closed -> Opened': conditions[0] 'Opn': unknown "
                "parameter"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "bool"}],
                    "states": [{"name": "Closed"}, {"name": "Opened"}],
                    "transitions": [{"from": "Closed", "to": "Opened",
                      "conditions": [{"parameter": "Open", "mode": "greater", "threshold": 0}]}]})",
                "gate.json: transitions[0] 'Closed -> Opened': conditions[0] 'Open': mode does "
                "not fit the parameter's type"},
        BadCase{R"({"parameters": [{"name": "Open", "type": "bool"}],
                    "states": [{"name": "Closed"}, {"name": "Opened"}],
                    "transitions": [{"from": "Closed", "to": "Opened",
                      "conditions": [{"parameter": "Open", "mode": "yes"}]}]})",
                "gate.json: transitions[0] 'Closed -> Opened': conditions[0]: mode 'yes' is not "
                "true, false, greater, less or trigger"}));

// The builder's own name, Chest, stands where the file name stands in loader messages; the rest
// has the same form as the unknown state case above.
TEST(AnimatorControllerBuilder, ReportsTheSameErrorsAsFiles) {
    engine::AnimatorControllerBuilder b("Chest");
    b.Trigger("OpenChest");
    b.State("Closed", "Closed", 1.0f);
    // Open is never declared as a state. The call itself accepts it, and the fault comes out in
    // the result of Build.
    b.Transition("Closed", "Open").OnTrigger("OpenChest");
    engine::AnimatorControllerResult r = b.Build();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "Chest: transitions[0] 'Closed -> Open': unknown state 'Open' in to");
}

}  // namespace
}  // namespace animtest
