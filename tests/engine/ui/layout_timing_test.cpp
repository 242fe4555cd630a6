// A canvas is laid out when something it reads has changed: before pointer input when the
// change came earlier in the frame (start steps, physics steps), at the frame's end when it
// came later. Either way a press must hit what the player sees, and frame updates must read
// rectangles that are already laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

enum class When { Start, FixedUpdate, Update, LateUpdate };

// Slides a panel to the right once, in the chosen step of its first frame, and notes in its
// frame updates where the button inside the panel stands.
class PanelSlider : public Component {
public:
    ONETHUMB_COMPONENT(PanelSlider)
    PanelSlider(When when, RectTransform* panel, Transform* button)
        : when_(when), panel_(panel), button_(button) {}
    void Start() override { MaybeSlide(When::Start); }
    void FixedUpdate() override { MaybeSlide(When::FixedUpdate); }
    void Update() override {
        MaybeSlide(When::Update);
        buttonInUpdate = button_->Position();
    }
    void LateUpdate() override { MaybeSlide(When::LateUpdate); }

    Vec3 buttonInUpdate{0.0f};

private:
    void MaybeSlide(When step) {
        if (step == when_ && !slid_) {
            slid_ = true;
            panel_->SetAnchoredPosition(Vec2(300.0f, 0.0f));
        }
    }
    When when_;
    RectTransform* panel_;
    Transform* button_;
    bool slid_ = false;
};

struct TimingCase {
    const char* name;
    When when;
    // Whether a press queued for the frame of the slide already sees the slid panel.
    bool pressInSameFrameSeesIt;
};

class UiLayoutTiming : public UiFixture, public ::testing::WithParamInterface<TimingCase> {
protected:
    long Clicks() const { return std::count(journal.begin(), journal.end(), "Button:Click"); }
};

TEST_P(UiLayoutTiming, PressesAndUpdatesSeeTheLaidOutRects) {
    // A 200 x 200 panel in the middle; the button fills it.
    GameObject* panel = Element("Panel", canvasObject, {.size = {200.0f, 200.0f}}, false);
    GameObject* button = Element("Button", panel, {.size = {200.0f, 200.0f}});
    AddProbe(button);
    engine.Frame(kFrame);
    const Vec2 before = Vec2(button->GetTransform().Position());
    // The canvas is 1080 x 1920 on a screen of the same size: canvas units are pixels.
    const Vec2 after = before + Vec2(300.0f, 0.0f);

    GameObject* driver = engine.CreateObject("Driver");
    auto* slider = driver->AddComponent<PanelSlider>(
        GetParam().when, panel->GetComponent<RectTransform>(), &button->GetTransform());
    // A press where the button will be after the slide, in the frame of the slide. A frame of
    // one physics step, so physics steps run before the pointer phase.
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Down, 0, after});
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Up, 0, after});
    engine.Frame(0.02f);
    const bool hitInSameFrame = Clicks() == 1;
    EXPECT_EQ(hitInSameFrame, GetParam().pressInSameFrameSeesIt);
    const bool slidBeforeUpdate = GetParam().when == When::Start ||
                                  GetParam().when == When::FixedUpdate ||
                                  GetParam().when == When::Update;
    EXPECT_NEAR(slider->buttonInUpdate.x, slidBeforeUpdate ? after.x : before.x, 1e-3f);

    // By the frame's end the tree is laid out whenever the slide came.
    EXPECT_NEAR(button->GetTransform().Position().x, after.x, 1e-3f);
    EXPECT_NEAR(button->GetTransform().Position().y, after.y, 1e-3f);
    // The next frame's press at the new place hits; one at the old place does not.
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Down, 0, before});
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Up, 0, before});
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Down, 0, after});
    engine.QueuePointer(PointerEvent{PointerEvent::Kind::Up, 0, after});
    engine.Frame(kFrame);
    EXPECT_EQ(Clicks(), hitInSameFrame ? 2 : 1);
}

const TimingCase kTimings[] = {
    {"InAStartStep", When::Start, true},
    {"InAPhysicsStep", When::FixedUpdate, true},
    {"InAFrameUpdate", When::Update, false},
    {"InALateUpdate", When::LateUpdate, false},
};

INSTANTIATE_TEST_SUITE_P(Slides, UiLayoutTiming, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
