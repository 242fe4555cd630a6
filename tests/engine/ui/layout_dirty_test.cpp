// The UI lays itself out only when something it reads changed. Each case changes one such
// thing and runs a frame; the tree must then sit exactly where a forced full layout puts it
// (a skipped layout that should have run leaves it elsewhere).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Filled by Build and handed to each case, which picks the elements it wants to disturb.
struct Elements {
    GameObject* panel = nullptr;
    GameObject* fill = nullptr;
    GameObject* other = nullptr;
    GameObject* item = nullptr;
    // A world-space canvas inside the screen canvas, so a layout has to cross from one canvas into
    // another.
    GameObject* nested = nullptr;
    GameObject* inNested = nullptr;
    // Inactive and created without a RectTransform, so that a case can add one while the object is
    // off.
    GameObject* dormant = nullptr;
    // A second screen canvas beside the first, with an element of its own.
    GameObject* second = nullptr;
    GameObject* inSecond = nullptr;
};

// Declared ahead because LayoutCase names the fixture in its function type, while the fixture
// needs the complete LayoutCase as its parameter.
class UiLayoutDirty;

// A change may run frames of its own to reach a certain state, but should leave its last change
// pending for the test's frame.
struct LayoutCase {
    const char* name;
    std::function<void(UiLayoutDirty&, Elements&)> change;
};

class UiLayoutDirty : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {
public:
    // The cases reach the fixture's engine and canvas.
    using UiFixture::canvas;
    using UiFixture::canvasObject;
    using UiFixture::engine;
    using UiFixture::Ui;

protected:
    // Builds a tree in which most rectangles hang on a corner or stretch with their parent, so a
    // parent left with a stale size shows up in the children's positions.
    void Build() {
        s.panel =
            Element("Panel", canvasObject,
                    {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.5f}, .size = {-40.0f, 0.0f}});
        s.fill = Element(
            "Fill", s.panel,
            {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-20.0f, -20.0f}});
        s.item = Element(
            "Item", s.fill,
            {.anchorMin = {1.0f, 1.0f}, .anchorMax = {1.0f, 1.0f}, .position = {-30.0f, -30.0f}});
        s.other = Element("Other", canvasObject,
                          {.anchorMin = {0.0f, 1.0f},
                           .anchorMax = {0.0f, 1.0f},
                           .size = {300.0f, 300.0f},
                           .position = {200.0f, -200.0f}});
        s.nested = Element("Nested", canvasObject, {.size = {500.0f, 500.0f}});
        s.nested->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        s.inNested = Element(
            "InNested", s.nested,
            {.anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 0.0f}, .position = {50.0f, 50.0f}});
        s.dormant = engine.CreateObject("Dormant", &s.panel->GetTransform());
        s.dormant->SetActive(false);
        s.second = engine.CreateObject("Second");
        s.second->AddComponent<Canvas>()->sortingOrder = 1;
        s.inSecond = Element(
            "InSecond", s.second,
            {.anchorMin = {1.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .position = {-70.0f, 90.0f}});
        // Lets the new tree settle, so that a layout in the test's frame is owed to the case's
        // change and not to the building.
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }

    // Writes two entries per object, position then scale, in the order of this list. A failure at
    // entry 6 is therefore Item's position, and odd entries are scales.
    std::vector<Vec3> Snapshot() const {
        std::vector<Vec3> out;
        for (GameObject* o : {canvasObject, s.panel, s.fill, s.item, s.other, s.nested, s.inNested,
                              s.dormant, s.second, s.inSecond}) {
            out.push_back(o->GetTransform().LocalPosition());
            out.push_back(o->GetTransform().LocalScale());
        }
        return out;
    }

    Elements s;
};

TEST_P(UiLayoutDirty, AFrameAfterTheChangeLeavesTheTreeWhereAFullLayoutWould) {
    Build();
    GetParam().change(*this, s);
    engine.Frame(kFrame);
    // Must be taken before the forced layouts below, which overwrite the same transforms.
    const std::vector<Vec3> afterFrame = Snapshot();
    for (Canvas* c : Ui().CanvasesInDrawOrder()) {
        c->Layout();
    }
    const std::vector<Vec3> afterFullLayout = Snapshot();
    ASSERT_EQ(afterFrame.size(), afterFullLayout.size());
    for (size_t i = 0; i < afterFrame.size(); ++i) {
        // Only x and y are compared; a difference in z would go unnoticed.
        EXPECT_NEAR(afterFrame[i].x, afterFullLayout[i].x, 1e-4f) << "entry " << i;
        EXPECT_NEAR(afterFrame[i].y, afterFullLayout[i].y, 1e-4f) << "entry " << i;
    }
}

// Each entry names a change and makes it. Several set a plain field, disturb an inactive object or
// run a frame midway, since those are the changes a check for new layout work could miss.
const LayoutCase kCases[] = {
    {"ScreenResized", [](UiLayoutDirty& f, Elements&) { f.engine.SetScreenSize(720, 1280); }},
    {"ScreenTurned", [](UiLayoutDirty& f, Elements&) { f.engine.SetScreenSize(1920, 1080); }},
    {"ReferenceResolutionChanged",
     [](UiLayoutDirty& f, Elements&) {
         // A direct assignment with no setter call to announce it, so the canvas has to notice the
         // new value itself.
         f.canvas->referenceResolution = {720.0f, 1280.0f};
     }},
    {"MatchChanged",
     [](UiLayoutDirty& f, Elements&) {
         // At 1080 x 1920 both ratios are 1 and the match value would change nothing. On a square
         // 1000 x 1000 screen they are 0.926 and 0.521, so moving the match alters the scale.
         f.engine.SetScreenSize(1000, 1000);
         f.engine.Frame(kFrame);
         f.canvas->matchWidthOrHeight = 1.0f;
     }},
    {"ReparentedKeepingLocalValues",
     [](UiLayoutDirty&, Elements& s) {
         // Item keeps its local numbers but now hangs on a corner of Other, whose rectangle
         // differs from Fill's.
         s.item->GetTransform().SetParent(&s.other->GetTransform(), false);
     }},
    {"ReparentedKeepingTheWorldPose",
     [](UiLayoutDirty&, Elements& s) {
         s.item->GetTransform().SetParent(&s.other->GetTransform(), true);
     }},
    {"RectAddedToAnInactiveObject",
     [](UiLayoutDirty&, Elements& s) {
         AddRect(s.dormant,
                 {.anchorMin = {1.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .position = {5.0f, 5.0f}});
         // Written after the rectangle is added, so the frame meets a new rectangle and a
         // transform moved by hand, both on an inactive object.
         s.dormant->GetTransform().SetLocalPosition(Vec3(0.0f));
     }},
    {"NestedCanvasDisabled",
     [](UiLayoutDirty&, Elements& s) { s.nested->GetComponent<Canvas>()->SetEnabled(false); }},
    {"CanvasObjectMoved",
     [](UiLayoutDirty& f, Elements&) {
         f.canvasObject->GetTransform().SetPosition(Vec3(3.0f, 4.0f, 0.0f));
     }},
    {"CanvasObjectScaled",
     [](UiLayoutDirty& f, Elements&) { f.canvasObject->GetTransform().SetLocalScale(Vec3(2.0f)); }},
    {"MovedThenResizedNextFrame",
     [](UiLayoutDirty& f, Elements& s) {
         // The move gets a frame of its own before the resize, so it has to be taken over against
         // the old screen size.
         s.item->GetTransform().SetLocalPosition(Vec3(11.0f, 12.0f, 0.0f));
         f.engine.Frame(kFrame);
         f.engine.SetScreenSize(600, 1200);
     }},
    {"RectRemoved",
     [](UiLayoutDirty& f, Elements& s) {
         // Item stays below Fill, which has no rectangle after this. The resize then checks that
         // the layout still copes with the gap in the chain.
         f.engine.Destroy(s.fill->GetComponent<RectTransform>());
         f.engine.Frame(kFrame);
         f.engine.SetScreenSize(800, 1500);
     }},
    // Each canvas is laid out on its own: a change in one must reach the canvases it touches.
    {"MovedIntoAnotherCanvasKeepingLocalValues",
     [](UiLayoutDirty&, Elements& s) {
         // The element leaves one canvas and enters another without changing its local values, so
         // only the change of parent shows that it needs a new place.
         s.inSecond->GetTransform().SetParent(&s.panel->GetTransform(), false);
     }},
    {"MovedOutToAnotherCanvasKeepingLocalValues",
     [](UiLayoutDirty&, Elements& s) {
         s.item->GetTransform().SetParent(&s.second->GetTransform(), false);
     }},
    {"MovedIntoTheNestedCanvas",
     [](UiLayoutDirty&, Elements& s) {
         s.other->GetTransform().SetParent(&s.nested->GetTransform(), false);
     }},
    {"ElementInTheNestedCanvasStretched",
     [](UiLayoutDirty&, Elements& s) {
         s.inNested->GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.5f));
     }},
    {"NestedCanvasResized",
     [](UiLayoutDirty&, Elements& s) {
         // InNested is anchored to the lower-left corner, so shrinking its canvas has to shift it
         // although its own values are unchanged.
         s.nested->GetComponent<RectTransform>()->SetSizeDelta(Vec2(200.0f, 120.0f));
     }},
    {"NestedCanvasEnabledAgain",
     [](UiLayoutDirty& f, Elements& s) {
         s.nested->GetComponent<Canvas>()->SetEnabled(false);
         f.engine.Frame(kFrame);
         // Moved while its canvas is disabled and after a frame has passed, so the change has to
         // be picked up when the canvas comes back.
         s.inNested->GetTransform().SetLocalPosition(Vec3(7.0f, 8.0f, 0.0f));
         s.nested->GetComponent<Canvas>()->SetEnabled(true);
     }},
    {"SecondCanvasDeactivatedAndBack",
     [](UiLayoutDirty& f, Elements& s) {
         s.second->SetActive(false);
         // The resize and a whole frame pass while the second canvas is inactive. On its return it
         // must be laid out for 900 x 1600, not for the size it last saw.
         f.engine.SetScreenSize(900, 1600);
         f.engine.Frame(kFrame);
         s.second->SetActive(true);
     }},
    {"SecondCanvasSettingChanged",
     [](UiLayoutDirty& f, Elements&) {
         // An extra quiet frame comes first, so the new setting meets a canvas with nothing else
         // pending.
         f.engine.Frame(kFrame);
         for (Canvas* c : f.Ui().CanvasesInDrawOrder()) {
             if (c->GetGameObject().Name() == "Second") {
                 // Half the default reference on both axes: on the 1080 x 1920 screen the scale
                 // becomes 2 and the canvas 540 x 960 units, which moves the element at its
                 // lower-right corner.
                 c->referenceResolution = {540.0f, 960.0f};
             }
         }
     }},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Changes, UiLayoutDirty, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, AMovedTransformIsTakenOverBeforeALaterResize) {
    // The move is seen against the rectangles of its own frame, not the resized ones.
    GameObject* item =
        Element("Item", canvasObject, {.anchorMin = {1.0f, 1.0f}, .anchorMax = {1.0f, 1.0f}});
    engine.Frame(kFrame);
    item->GetTransform().SetLocalPosition(Vec3(100.0f, 200.0f, 0.0f));
    // This frame must turn the move into an anchored position of (-440, -760). Left until after
    // the resize, it would be measured from the wrong corner.
    engine.Frame(kFrame);
    engine.SetScreenSize(540, 1920);
    engine.Frame(kFrame);
    // Anchored at the upper-right corner: (100, 200) - (540, 960) from the 1080 x 1920 canvas,
    // kept from the corner of the narrower one.
    auto* rt = item->GetComponent<RectTransform>();
    // Read back from the canvas, since its size on the narrow screen depends on the match setting.
    const Vec2 size = canvas->Size();
    EXPECT_NEAR(rt->AnchoredPosition().x, 100.0f - 540.0f, 1e-3f);
    EXPECT_NEAR(item->GetTransform().LocalPosition().x, 0.5f * size.x + (100.0f - 540.0f), 1e-3f);
    EXPECT_NEAR(item->GetTransform().LocalPosition().y, 0.5f * size.y + (200.0f - 960.0f), 1e-3f);
}

TEST_F(UiFixture, AChangeInOneCanvasLeavesTheOthersUntouched) {
    GameObject* item = Element("Item", canvasObject, {.position = {10.0f, 20.0f}});
    GameObject* otherRoot = engine.CreateObject("OtherCanvas");
    otherRoot->AddComponent<Canvas>();
    GameObject* otherItem = Element("OtherItem", otherRoot, {.position = {-10.0f, 5.0f}});
    // Both canvases must have settled before the stamps are read, or leftover layout work would
    // change them later.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    const uint64_t rootStamp = otherRoot->GetTransform().Stamp();
    const uint64_t itemStamp = otherItem->GetTransform().Stamp();
    // A new size and a moved transform are both left for the same frame, so the changed canvas has
    // to take over the move and lay itself out again.
    item->GetComponent<RectTransform>()->SetSizeDelta(Vec2(300.0f, 40.0f));
    item->GetTransform().SetLocalPosition(Vec3(1.0f, 2.0f, 0.0f));
    engine.Frame(kFrame);
    // The other canvas was not driven nor laid out again; the changed one was.
    EXPECT_EQ(otherRoot->GetTransform().Stamp(), rootStamp);
    EXPECT_EQ(otherItem->GetTransform().Stamp(), itemStamp);
    // With centred anchors the local and anchored positions agree, so the move to (1, 2) replaces
    // the initial (10, 20).
    EXPECT_EQ(item->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(1.0f, 2.0f));
}

}  // namespace
