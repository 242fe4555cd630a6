/*
 * Exercises the way from a touch position to the handler that gets the event: which element is on
 * top, which ones let touches through, how an event climbs to a parent, and when a press becomes a
 * click or a drag. Most tests compare the probes' journal with an exact sequence, so an extra or
 * misplaced event fails as surely as a lacking one. Buttons are checked through click counters,
 * and the last tests cover clicks requested by object or name, queued input and several pointers
 * at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

// Centre of the fixture's default 1080 x 1920 screen.
constexpr Vec2 kCentre{540.0f, 960.0f};

// Two overlapping 200 x 200 squares, B laid out after A.
class UiHitOrder : public UiFixture {
protected:
    UiHitOrder() {
        a = Element("A", canvasObject, {.size = {200.0f, 200.0f}});
        // B spans x 490 to 690 and A spans 440 to 640, so the screen centre at 540 lies on both
        // and the order alone decides who is hit.
        b = Element("B", canvasObject, {.size = {200.0f, 200.0f}, .position = {50.0f, 0.0f}});
        AddProbe(a);
        AddProbe(b);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(UiHitOrder, LaterSiblingsAndChildrenAreOnTop) {
    Down(kCentre);
    EXPECT_EQ(journal, (Journal{"B:Down"}));

    journal.clear();
    b->GetTransform().SetAsFirstSibling();
    // Pointer 0 was not released, so this press uses another id. A is now the later sibling and
    // wins.
    Down(kCentre, 1);
    EXPECT_EQ(journal, (Journal{"A:Down"}));

    // A child sits over its parent even when the parent is the later sibling.
    journal.clear();
    // B's centre is at x = 590, so the offset of -50 puts the child right under the touch at 540.
    GameObject* child = Element("Child", b, {.size = {40.0f, 40.0f}, .position = {-50.0f, 0.0f}});
    AddProbe(child);
    b->GetTransform().SetAsLastSibling();
    Down(kCentre, 2);
    EXPECT_EQ(journal, (Journal{"Child:Down"}));
}

TEST_F(UiHitOrder, HigherSortingCanvasWinsAndTiesGoToTheLaterCanvas) {
    GameObject* overlayObject = engine.CreateObject("Overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    GameObject* cover = Element("Cover", overlayObject, {.size = {60.0f, 60.0f}});
    AddProbe(cover);

    Down(kCentre);  // equal orders: the canvas enabled later is on top
    // The orders are changed between presses without running a frame, so each press has to use the
    // current values. At -1 the overlay falls behind the first canvas at 0; once that canvas is at
    // -2 the overlay is in front again.
    overlay->sortingOrder = -1;
    Down(kCentre, 1);
    canvas->sortingOrder = -2;
    Down(kCentre, 2);
    EXPECT_EQ(journal, (Journal{"Cover:Down", "B:Down", "Cover:Down"}));
}

TEST_F(UiHitOrder, IgnoredElementsLetTouchesThrough) {
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    Image* image = b->GetComponent<Image>();
    auto* group = b->AddComponent<CanvasGroup>();
    const std::vector<Case> cases = {
        {"inactive", [&] { b->SetActive(false); }, [&] { b->SetActive(true); }},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
        {"no raycast target", [&] { image->raycastTarget = false; },
         [&] { image->raycastTarget = true; }},
        {"group lets raycasts pass", [&] { group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; }},
    };
    int id = 0;
    // Undoing each switch before the next keeps the cases apart, so A receiving the tap is down to
    // one switch alone. B's own probe stays attached throughout and must stay silent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.apply();
        Tap(kCentre, ++id);
        c.undo();
        EXPECT_EQ(journal, (Journal{"A:Down", "A:Up", "A:Click"}));
    }
    // A group higher up lets touches pass through everything below it.
    journal.clear();
    auto* rootGroup = canvasObject->AddComponent<CanvasGroup>();
    rootGroup->blocksRaycasts = false;
    Tap(kCentre, ++id);
    EXPECT_TRUE(journal.empty());
    rootGroup->blocksRaycasts = true;
    // An invisible element still catches touches; only the switches above let them through.
    journal.clear();
    group->SetAlpha(0.0f);
    image->color.a = 0.0f;
    Tap(kCentre, ++id);
    EXPECT_EQ(journal, (Journal{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(UiHitOrder, DisabledHandlerPassesTheEventToItsParent) {
    GameObject* child = Element("Child", b, {.size = {40.0f, 40.0f}});
    Probe* childProbe = AddProbe(child);
    childProbe->SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"B:Down", "B:Up", "B:Click"}));
}

using UiPointers = UiFixture;

// The icon reaches 25 units from the centre and has no handler, nor has the row, so its events
// climb two levels to the panel. A tap 100 units to the right is still within the row and the
// panel, but neither has an image.
TEST_F(UiPointers, PlainImageBubblesToTheNearestHandlerAbove) {
    GameObject* panel = Element("Panel", canvasObject, {.size = {400.0f, 400.0f}}, false);
    AddProbe(panel);
    GameObject* row = Element("Row", panel, {.size = {300.0f, 100.0f}}, false);
    Element("Icon", row, {.size = {50.0f, 50.0f}});  // the only raycast target
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"Panel:Down", "Panel:Up", "Panel:Click"}));
    journal.clear();
    Tap(kCentre + Vec2(100.0f, 0.0f));  // on the panel but off the icon: nothing to hit
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiPointers, ClickNeedsTheReleaseOverThePressedElementWithoutDragging) {
    GameObject* a =
        Element("A", canvasObject, {.size = {100.0f, 100.0f}, .position = {-200.0f, 0.0f}});
    GameObject* b =
        Element("B", canvasObject, {.size = {100.0f, 100.0f}, .position = {200.0f, 0.0f}});
    AddProbe(a);
    AddProbe(b);
    const Vec2 onA = kCentre + Vec2(-200.0f, 0.0f);
    const Vec2 onB = kCentre + Vec2(200.0f, 0.0f);

    Down(onA);
    // No move was sent first, so the release itself is a jump of 400 pixels. That starts a drag
    // before the up is delivered, which is why BeginDrag and Drag come ahead of Up, and EndDrag
    // closes the sequence.
    Up(onB);  // up goes to the pressed element, no click anywhere
    EXPECT_EQ(journal, (Journal{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag"}));

    journal.clear();
    Down(onA);
    MoveTo(onA + Vec2(6.0f, 0.0f));  // within the threshold
    Up(onA + Vec2(6.0f, 0.0f));
    EXPECT_EQ(journal, (Journal{"A:Down", "A:Up", "A:Click"}));

    journal.clear();
    Down(onA);
    MoveTo(onA + Vec2(30.0f, 0.0f));  // past it and back: a drag, not a click
    // Coming back to the starting point does not undo the drag. The release is at the same spot as
    // this move, so it adds no further Drag.
    MoveTo(onA);
    Up(onA);
    EXPECT_EQ(journal, (Journal{"A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up", "A:EndDrag"}));
}

TEST_F(UiPointers, DragReportsDeltasFromThePreviousEvent) {
    GameObject* map = Element("Map", canvasObject, {.size = {600.0f, 600.0f}});
    Probe* probe = AddProbe(map);
    Down(kCentre);
    MoveTo(kCentre + Vec2(4.0f, 0.0f));   // below the threshold: no drag yet
    MoveTo(kCentre + Vec2(4.0f, 0.0f));   // no movement, no event
    MoveTo(kCentre + Vec2(20.0f, 5.0f));  // drag starts
    MoveTo(kCentre + Vec2(20.0f, -15.0f));
    Up(kCentre + Vec2(20.0f, -15.0f));
    EXPECT_EQ(journal, (Journal{"Map:Down", "Map:BeginDrag", "Map:Drag", "Map:Drag", "Map:Up",
                                "Map:EndDrag"}));
    // Stops here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(probe->received.size(), 6u);
    // The delta counts from the last pointer position, 4 pixels in, though no handler was told of
    // that move: 20 - 4 = 16. BeginDrag and the first Drag carry the same delta.
    EXPECT_EQ(probe->received[1].delta, Vec2(16.0f, 5.0f));
    EXPECT_EQ(probe->received[2].delta, Vec2(16.0f, 5.0f));
    EXPECT_EQ(probe->received[3].delta, Vec2(0.0f, -20.0f));
    EXPECT_TRUE(probe->received[3].dragging);
    // The press position stays where the pointer went down, however far the drag has gone.
    EXPECT_EQ(probe->received[3].pressPosition, kCentre);
}

TEST_F(UiPointers, DraggingFromAButtonMovesTheMapAndCancelsTheButton) {
    GameObject* map = Element("Map", canvasObject, {.size = {800.0f, 800.0f}});
    // The map refuses the press, so the button gets it alone. The handler for the drag is looked
    // up separately, and climbs past the button to the map.
    AddProbe(map)->dragOnly = true;
    GameObject* levelButton = Element("Level1", map, {.size = {100.0f, 100.0f}});
    auto* button = levelButton->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });

    Down(kCentre);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(journal.empty());
    MoveTo(kCentre + Vec2(0.0f, 40.0f));
    EXPECT_FALSE(button->IsPressed());  // let go when the map took the drag
    Up(kCentre);                        // back over the button: still no click
    // The release is 40 pixels from the last move, so it produces a second Drag before EndDrag.
    // There is no Up for the map, because it takes drag events only.
    EXPECT_EQ(journal, (Journal{"Map:BeginDrag", "Map:Drag", "Map:Drag", "Map:EndDrag"}));
    EXPECT_EQ(clicks, 0);

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointers, ButtonClicksOnlyWhenInteractable) {
    GameObject* panel = Element("Panel", canvasObject, {.size = {400.0f, 400.0f}}, false);
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* o = Element("Play", panel, {.size = {200.0f, 100.0f}});
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    Image* image = o->GetComponent<Image>();

    Down(kCentre);
    // The pressed and normal tints are expected right after the pointer calls, without a frame.
    EXPECT_EQ(image->tint, button->pressedColor);
    Up(kCentre);
    EXPECT_EQ(image->tint, button->normalColor);
    // The button's own flag and the group's flag on a parent are switched off in turn, and either
    // one is enough to block the click. The first and the last press are the two that count.
    button->interactable = false;
    Tap(kCentre);
    button->interactable = true;
    group->interactable = false;
    Tap(kCentre);
    // The group changed without the button being touched directly; its disabled tint is looked at
    // after a frame.
    engine.Frame(kFrame);
    EXPECT_EQ(image->tint, button->disabledColor);
    group->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointers, ClickByObjectGoesThroughTheNormalPath) {
    GameObject* panel = Element("Panel", canvasObject, {.size = {600.0f, 600.0f}}, false);
    GameObject* o = Element("NextButton", panel,
                            {.anchorMin = {1.0f, 0.0f},
                             .anchorMax = {1.0f, 0.0f},
                             .pivot = {1.0f, 0.0f},
                             .size = {200.0f, 100.0f}});
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // The caption has no handler, so a tap on it climbs to the button and still counts as a click
    // on it. The button spans (640, 660) to (840, 760), and both centres are at (740, 710).
    Element("Caption", o, {.size = {50.0f, 50.0f}});  // an image over the button's centre

    EXPECT_TRUE(Ui().Click(*o));
    EXPECT_TRUE(Ui().ClickByName("NextButton"));
    EXPECT_EQ(clicks, 2);

    // A cover on top takes the tap, as it would take a finger.
    GameObject* cover = Element("Cover", canvasObject, {.size = {1080.0f, 1920.0f}});
    AddProbe(cover);
    // False means the tap did not reach the wanted object, not that nothing happened: the cover
    // received a full press, release and click.
    EXPECT_FALSE(Ui().Click(*o));
    EXPECT_EQ(journal, (Journal{"Cover:Down", "Cover:Up", "Cover:Click"}));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(engine.GetLog().Contains("Click on 'NextButton' hit 'Cover'"));

    // With the cover out of the way, the inactive panel is what makes the next click fail.
    cover->SetActive(false);
    panel->SetActive(false);
    EXPECT_FALSE(Ui().ClickByName("NextButton"));
    EXPECT_FALSE(Ui().ClickByName("Missing"));
    EXPECT_TRUE(engine.GetLog().Contains("No UI element named 'Missing'"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointers, QueuedPointersArriveBeforeTheFrameUpdates) {
    class SeesClickInUpdate : public Component {
    public:
        ONETHUMB_COMPONENT(SeesClickInUpdate)
        explicit SeesClickInUpdate(int& clicks) : clicks_(clicks) {}
        void Update() override { seen = clicks_; }
        // Starts at -1 so that an Update that did not run differs from one that saw no click. If
        // pointers were handled after the updates, the value would be 0.
        int seen = -1;

    private:
        int& clicks_;
    };
    GameObject* o = Element("Pause", canvasObject, {.size = {100.0f, 100.0f}});
    int clicks = 0;
    o->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
    auto* watcher = o->AddComponent<SeesClickInUpdate>(clicks);
    engine.QueuePointer({PointerEvent::Kind::Down, 3, kCentre});
    engine.QueuePointer({PointerEvent::Kind::Up, 3, kCentre});
    engine.Frame(kFrame);
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_TRUE(engine.GetPlatform().PointerQueue().empty());
}

TEST_F(UiPointers, PointersAreTrackedIndependently) {
    GameObject* a =
        Element("A", canvasObject, {.size = {100.0f, 100.0f}, .position = {-200.0f, 0.0f}});
    GameObject* b =
        Element("B", canvasObject, {.size = {100.0f, 100.0f}, .position = {200.0f, 0.0f}});
    AddProbe(a);
    AddProbe(b);
    Down(kCentre + Vec2(-200.0f, 0.0f), 1);
    Down(kCentre + Vec2(200.0f, 0.0f), 2);
    // The pointers are released in the opposite order, so pointer 1 must still remember A after
    // pointer 2 has finished its own click on B.
    Up(kCentre + Vec2(200.0f, 0.0f), 2);
    Up(kCentre + Vec2(-200.0f, 0.0f), 1);
    EXPECT_EQ(journal, (Journal{"A:Down", "B:Down", "B:Up", "B:Click", "A:Up", "A:Click"}));
}

}  // namespace
