/*
 * Drives scripted sessions through ScriptPlayer against a small scene built in code, and checks
 * the interface state, the frame count and the failure text. Play parses a script, hands the steps
 * to a new player and alternates BeforeFrame with Engine::Frame until the player says stop. The
 * player stays in the fixture afterwards, so a test can read its exit status and message. Each
 * test starts from a freshly loaded Board, because the fixture's constructor loads it and runs one
 * frame.
 */
#include "app/script/script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/script_parser.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vec2;

// A fixed step turns scripted seconds into predictable frame counts: 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

engine::RectTransform* Rect(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                            Vec2 position = Vec2(0.0f)) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// "Board": a floating stick over the lower half, a button that counts its clicks into a
// label, and a hidden panel.
void BuildBoard(engine::Engine& e, engine::Scene&) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();

    GameObject* zone = e.CreateObject("Joystick", &canvas->GetTransform());
    // Zero size on anchors from (0, 0) to (1, 0.5) leaves exactly the lower half of the canvas.
    Rect(zone, Vec2(0.0f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    GameObject* base = e.CreateObject("Background", &zone->GetTransform());
    Rect(base, Vec2(0.5f), Vec2(0.5f), Vec2(300.0f));
    base->AddComponent<engine::Image>()->raycastTarget = false;
    GameObject* handle = e.CreateObject("Handle", &base->GetTransform());
    Rect(handle, Vec2(0.5f), Vec2(0.5f), Vec2(120.0f));
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;

    GameObject* button = e.CreateObject("PlayButton", &canvas->GetTransform());
    Rect(button, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(300.0f, 120.0f), Vec2(0.0f, -200.0f));
    button->AddComponent<engine::Image>();
    auto* click = button->AddComponent<engine::Button>();
    GameObject* counter = e.CreateObject("Counter", &canvas->GetTransform());
    Rect(counter, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(300.0f, 80.0f), Vec2(0.0f, -400.0f));
    auto* label = counter->AddComponent<engine::Label>();
    label->text = "0";
    // The listener holds a Ref and looks the label up on each click, skipping the count when Get()
    // returns null.
    engine::Ref<engine::Label> labelRef = label;
    click->onClick.Add([labelRef] {
        if (engine::Label* l = labelRef.Get()) {
            // std::stoi throws on text that is not a number, so the label has to start out as one.
            l->text = std::to_string(std::stoi(l->text) + 1);
        }
    });

    GameObject* hidden = e.CreateObject("HiddenPanel", &canvas->GetTransform());
    Rect(hidden, Vec2(0.5f), Vec2(0.5f), Vec2(200.0f));
    hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        engine.Scenes().Register("Board", BuildBoard);
        engine.Scenes().LoadScene("Board");
        engine.Frame(kFrame);
    }

    // Parses and plays the script; the frames it took.
    int Play(const std::string& text, int frameLimit = -1) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ScriptParser::Parse(text, "s.json", steps, error)) << error;
        player = std::make_unique<ScriptPlayer>(engine, "s.json", std::move(steps), frameLimit);
        int frames = 0;
        // BeforeFrame acts first and the engine then runs the frame, so a step that finishes
        // without needing a frame adds nothing to the count.
        while (player->BeforeFrame(kFrame)) {
            engine.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    engine::Joystick* Stick() { return engine.FindObjectOfType<engine::Joystick>(true); }
    std::string CounterText() {
        return engine.ActiveScene().Find("Canvas/Counter")->GetComponent<engine::Label>()->text;
    }

    engine::Engine engine;
    std::unique_ptr<ScriptPlayer> player;
};

struct HoldCase {
    const char* name;
    Vec2 stick;
};

class ScriptHoldTest : public ScriptPlayerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ScriptHoldTest, HoldPushesTheStickToTheScriptedInputAndReleaseLetsGo) {
    const Vec2 want = GetParam().stick;
    // std::to_string writes six decimals, so 0.6 goes into the script as 0.600000.
    const std::string text = "[{\"hold\": [" + std::to_string(want.x) + ", " +
                             std::to_string(want.y) + "], \"seconds\": 0.5}]";
    const int frames = Play(text);
    EXPECT_EQ(player->ExitStatus(), 0) << player->Failure();
    EXPECT_EQ(frames, 30);
    // The hold is over but the thumb stays down: without a release step the stick keeps its last
    // push.
    ASSERT_TRUE(Stick()->IsPressed());
    EXPECT_NEAR(Stick()->Horizontal(), want.x, 1e-3f);
    EXPECT_NEAR(Stick()->Vertical(), want.y, 1e-3f);

    // A fresh stick: the release lifts the thumb the hold put down.
    engine.Scenes().LoadScene("Board");
    engine.Frame(kFrame);
    // Cuts off the closing bracket and appends a release step, which costs one more frame: 30 + 1
    // = 31.
    const int withRelease = Play(text.substr(0, text.size() - 1) + ", {\"release\": true}]");
    EXPECT_EQ(player->ExitStatus(), 0) << player->Failure();
    EXPECT_EQ(withRelease, 31);
    EXPECT_FALSE(Stick()->IsPressed());
    EXPECT_EQ(Stick()->Direction(), Vec2(0.0f));
}

// No direction is longer than 1; UpRight sits right on that length, since 0.36 + 0.64 = 1. The
// shorter ones check that a partial push stays partial.
INSTANTIATE_TEST_SUITE_P(
    Directions, ScriptHoldTest,
    ::testing::Values(HoldCase{"UpRight", {0.6f, 0.8f}}, HoldCase{"Left", {-1.0f, 0.0f}},
                      HoldCase{"HalfDown", {0.0f, -0.5f}}, HoldCase{"Slight", {0.3f, 0.2f}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// Runs its own loop instead of Play, because the stick has to be switched off at frame 10 and on
// again at frame 20, in the middle of a one-second hold. The thumb must be back down by the end
// with no further step in the script.
TEST_F(ScriptPlayerTest, ThumbComesBackWhenTheStickWasHiddenUnderIt) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ScriptParser::Parse(R"([{"hold": [0, 1], "seconds": 1}])", "s.json", steps, error));
    ScriptPlayer p(engine, "s.json", std::move(steps));
    GameObject* zone = &Stick()->GetGameObject();
    for (int i = 0; i < 60 && p.BeforeFrame(kFrame); ++i) {
        // A level-up takes the stick away for a while and gives it back.
        if (i == 10) {
            zone->SetActive(false);
        }
        if (i == 20) {
            zone->SetActive(true);
        }
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(Stick()->IsPressed());
    EXPECT_NEAR(Stick()->Vertical(), 1.0f, 1e-3f);
}

TEST_F(ScriptPlayerTest, ClicksWaitsAndChecksInOrder) {
    const int frames = Play(R"([
        {"expect": "Counter", "text": "0"},
        {"click": "PlayButton"},
        {"click": "PlayButton"},
        {"wait": 0.25},
        {"expect": "Counter", "text": "2"},
        {"expect": "HiddenPanel", "active": false},
        {"expect": "PlayButton", "active": true}
    ])");
    EXPECT_EQ(player->ExitStatus(), 0) << player->Failure();
    EXPECT_EQ(CounterText(), "2");
    // One frame per click, fifteen for the wait.
    EXPECT_EQ(frames, 17);
}

TEST_F(ScriptPlayerTest, FingerStepsTouchTheScreenAsAPhoneWould) {
    // The button's centre is 200 pixels below the top of the 1080 x 1920 screen.
    const int frames = Play(R"([
        {"finger": "down", "at": [0.5, 0.104]},
        {"finger": "down", "at": [0.5, 0.104], "id": 2},
        {"finger": "up", "at": [0.5, 0.104], "id": 2},
        {"expect": "Counter", "text": "0"},
        {"finger": "up", "at": [0.5, 0.104]},
        {"expect": "Counter", "text": "1"},
        {"finger": "down", "at": [0.5, 0.75], "id": 5},
        {"finger": "move", "at": [0.7, 0.75], "id": 5}
    ])");
    EXPECT_EQ(player->ExitStatus(), 0) << player->Failure();
    // Six finger steps at one frame each; the two checks add none.
    EXPECT_EQ(frames, 6);
    ASSERT_TRUE(Stick()->IsPressed());
    EXPECT_GT(Stick()->Direction().x, 0.9f);
}

struct FailCase {
    const char* script;
    const char* message;
};

TEST_F(ScriptPlayerTest, AStepThatFailsStopsTheSessionNamingTheStep) {
    const std::vector<FailCase> cases = {
        {R"([{"wait": 0.1}, {"click": "Nope"}, {"click": "PlayButton"}])",
         "s.json: step 2 (click): no UI element named 'Nope'"},
        {R"([{"click": "HiddenPanel"}])", "s.json: step 1 (click): 'HiddenPanel' is hidden"},
        {R"([{"expect": "Counter", "text": "5"}])",
         "s.json: step 1 (expect): 'Counter' shows '0', expected '5'"},
        {R"([{"expect": "HiddenPanel", "active": true}])",
         "s.json: step 1 (expect): 'HiddenPanel' is hidden, expected shown"},
        {R"([{"expect": "Ghost", "active": true}])",
         "s.json: step 1 (expect): no object named 'Ghost'"},
        {R"([{"load": "Nowhere"}])", "s.json: step 1 (load): no scene named 'Nowhere'"},
    };
    // The cases share one scene, which works because none of them gets as far as changing the
    // counter.
    for (const FailCase& c : cases) {
        Play(c.script);
        EXPECT_EQ(player->ExitStatus(), 1) << c.script;
        EXPECT_EQ(player->Failure(), c.message);
        // Nothing after the failed step ran.
        EXPECT_EQ(CounterText(), "0") << c.script;
    }
}

TEST_F(ScriptPlayerTest, HoldWithoutAStickFails) {
    // The zone carries the joystick, so hiding it leaves the hold nothing to press.
    Stick()->GetGameObject().SetActive(false);
    Play(R"([{"hold": [1, 0], "seconds": 1}])");
    EXPECT_EQ(player->ExitStatus(), 1);
    EXPECT_EQ(player->Failure(), "s.json: step 1 (hold): no joystick control is shown");
}

TEST_F(ScriptPlayerTest, LoadBuildsTheSceneBeforeTheNextStep) {
    // The click raises the old counter to 1, so reading 0 proves that the check ran against the
    // rebuilt scene.
    Play(R"([{"click": "PlayButton"}, {"load": "Board"}, {"expect": "Counter", "text": "0"}])");
    EXPECT_EQ(player->ExitStatus(), 0) << player->Failure();
}

TEST_F(ScriptPlayerTest, TheFrameLimitStopsAnUnfinishedSession) {
    // Two seconds need 120 frames, so a limit of 60 stops the player halfway through the wait and
    // the click never runs.
    const int frames = Play(R"([{"wait": 2}, {"click": "PlayButton"}])", 60);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(player->ExitStatus(), 1);
    EXPECT_EQ(player->Failure(),
              "s.json: stopped at step 1 of 2: the frame limit of 60 was reached");
    EXPECT_EQ(CounterText(), "0");
}

}  // namespace
}  // namespace app
