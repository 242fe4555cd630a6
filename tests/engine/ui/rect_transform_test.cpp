/*
 * Checks how anchors, pivot, size and anchored position turn into a rectangle and a transform
 * position. Elements come from the fixture's Element helper and are read back in canvas units, in
 * world space or as offsets between pivots. The table of cases covers one layout inside a fixed
 * parent; the later tests change a size, a transform, the anchors, the parent or the canvas and
 * look at what follows, often with no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// The margin of 1e-3 leaves room for float rounding in the layout sums.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.position.x, want.position.x, 1e-3f);
    EXPECT_NEAR(got.position.y, want.position.y, 1e-3f);
    EXPECT_NEAR(got.size.x, want.size.x, 1e-3f);
    EXPECT_NEAR(got.size.y, want.size.y, 1e-3f);
}

void ExpectVec(const Vec2& got, const Vec2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Layout layout;
    Rect canvasRect;     // in canvas units, from the canvas's lower-left corner
    Vec2 localPosition;  // pivot relative to the parent's pivot
};

class UiRectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The parent is 400 x 200 in the middle of the 1080 x 1920 canvas: (340, 860) to (740, 1060).
TEST_P(UiRectLayout, PlacesTheElementInsideItsParent) {
    const LayoutCase& c = GetParam();
    GameObject* parent = Element("Parent", canvasObject, {.size = {400.0f, 200.0f}});
    GameObject* child = Element("Child", parent, c.layout);
    const auto* rt = child->GetComponent<RectTransform>();
    ExpectRect(rt->GetCanvasRect(), c.canvasRect);
    // The offset is read from the RectTransform and again from the plain Transform, so the two
    // can't drift apart. No frame has run yet: the layout must hold as soon as the element exists.
    ExpectVec(rt->LocalPosition(), c.localPosition);
    ExpectVec(Vec2(child->GetTransform().LocalPosition()), c.localPosition);
}

// The size is the anchor span plus the given size: StretchWithMargins gets 400 - 20 = 380 by 200 -
// 40 = 160. The pivot goes to a reference point plus the position, and that point lies between the
// anchors at the pivot's own fraction. In AnchoredBetweenQuarters the anchors are at x 440 and
// 640, so the width is 200 + 10 = 210; pivot x 0 picks 440, not the middle, giving local x 440 -
// 540 = -100. Its pivot y is 960 - 30 = 930, and the lower edge is 10 below that.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRectLayout,
    ::testing::Values(
        LayoutCase{"Centred",
                   {.size = {100.0f, 50.0f}, .position = {10.0f, 20.0f}},
                   {{500.0f, 955.0f}, {100.0f, 50.0f}},
                   {10.0f, 20.0f}},
        LayoutCase{"LowerLeftCorner",
                   {.anchorMin = {0.0f, 0.0f},
                    .anchorMax = {0.0f, 0.0f},
                    .pivot = {0.0f, 0.0f},
                    .size = {100.0f, 50.0f},
                    .position = {5.0f, 5.0f}},
                   {{345.0f, 865.0f}, {100.0f, 50.0f}},
                   {-195.0f, -95.0f}},
        LayoutCase{"UpperRightCornerInset",
                   {.anchorMin = {1.0f, 1.0f},
                    .anchorMax = {1.0f, 1.0f},
                    .pivot = {1.0f, 1.0f},
                    .size = {100.0f, 50.0f},
                    .position = {-10.0f, -10.0f}},
                   {{630.0f, 1000.0f}, {100.0f, 50.0f}},
                   {190.0f, 90.0f}},
        LayoutCase{"StretchWithMargins",
                   {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-20.0f, -40.0f}},
                   {{350.0f, 880.0f}, {380.0f, 160.0f}},
                   {0.0f, 0.0f}},
        LayoutCase{"TopBarStretchedAcross",
                   {.anchorMin = {0.0f, 1.0f},
                    .anchorMax = {1.0f, 1.0f},
                    .pivot = {0.5f, 1.0f},
                    .size = {0.0f, 60.0f}},
                   {{340.0f, 1000.0f}, {400.0f, 60.0f}},
                   {0.0f, 100.0f}},
        LayoutCase{"PivotAtUpperLeftOfCentre",
                   {.pivot = {0.0f, 1.0f}, .size = {100.0f, 50.0f}},
                   {{540.0f, 910.0f}, {100.0f, 50.0f}},
                   {0.0f, 0.0f}},
        LayoutCase{"AnchoredBetweenQuarters",
                   {.anchorMin = {0.25f, 0.5f},
                    .anchorMax = {0.75f, 0.5f},
                    .pivot = {0.0f, 0.5f},
                    .size = {10.0f, 20.0f},
                    .position = {0.0f, -30.0f}},
                   {{440.0f, 920.0f}, {210.0f, 20.0f}},
                   {-100.0f, -30.0f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

using UiRectTransform = UiFixture;

TEST_F(UiRectTransform, NestedStretchFollowsAParentResize) {
    GameObject* panel = Element("Panel", canvasObject, {.size = {400.0f, 200.0f}});
    GameObject* fill =
        Element("Fill", panel,
                {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-20.0f, -20.0f}});
    GameObject* corner = Element("Corner", fill,
                                 {.anchorMin = {1.0f, 0.0f},
                                  .anchorMax = {1.0f, 0.0f},
                                  .pivot = {1.0f, 0.0f},
                                  .size = {30.0f, 30.0f}});
    // The fill lies 10 units inside the panel, so its lower-right corner is (730, 870). The small
    // square has its pivot there and extends 30 units to the left, from x = 700.
    ExpectRect(corner->GetComponent<RectTransform>()->GetCanvasRect(),
               {{700.0f, 870.0f}, {30.0f, 30.0f}});

    // The panel grows about its centred pivot to (240, 810) to (840, 1110), which moves the fill's
    // lower-right corner to (830, 820).
    panel->GetComponent<RectTransform>()->SetSizeDelta({600.0f, 300.0f});

    ExpectRect(fill->GetComponent<RectTransform>()->GetCanvasRect(),
               {{250.0f, 820.0f}, {580.0f, 280.0f}});
    // The corner keeps its anchored position and rides along; its Transform moved at once.
    ExpectRect(corner->GetComponent<RectTransform>()->GetCanvasRect(),
               {{800.0f, 820.0f}, {30.0f, 30.0f}});
    ExpectVec(Vec2(corner->GetTransform().LocalPosition()), {290.0f, -140.0f});
}

TEST_F(UiRectTransform, MovingTheTransformIsTakenOverAsAnchoredPosition) {
    GameObject* panel = Element("Panel", canvasObject, {.size = {400.0f, 200.0f}});
    GameObject* item =
        Element("Item", panel, {.anchorMin = {0.0f, 1.0f}, .anchorMax = {0.0f, 1.0f}});
    auto* rt = item->GetComponent<RectTransform>();

    item->GetTransform().SetLocalPosition(Vec3(-110.0f, -300.0f, 0.0f));
    // Anchor reference is the panel's upper-left corner (-200, 100) from the panel's pivot.
    ExpectVec(rt->AnchoredPosition(), {90.0f, -400.0f});

    // A later layout pass keeps the moved place.
    engine.Frame(kFrame);
    ExpectVec(Vec2(item->GetTransform().LocalPosition()), {-110.0f, -300.0f});

    // Moving the anchors keeps the anchored position and moves the element.
    rt->SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
    // The reference is now the upper-right corner (200, 100), so the kept (90, -400) lands at
    // (290, -300).
    ExpectVec(Vec2(item->GetTransform().LocalPosition()), {290.0f, -300.0f});
}

TEST_F(UiRectTransform, ScreenCanvasWorldPositionsAreScreenPixels) {
    engine.SetScreenSize(540, 960);  // half scale
    engine.Frame(kFrame);
    GameObject* map = Element("Map", canvasObject, {.size = {200.0f, 100.0f}});
    auto* rt = map->GetComponent<RectTransform>();
    // The map's centre is pixel (270, 480), and 200 x 100 canvas units cover 100 x 50 pixels here.
    ExpectRect(rt->GetWorldRect(), {{220.0f, 455.0f}, {100.0f, 50.0f}});

    // Placing by world position in pixels, as a dragged map does.
    Vec3 p = map->GetTransform().Position();
    p.y = 0.6f * 960.0f;
    map->GetTransform().SetPosition(p);
    EXPECT_NEAR(rt->GetWorldRect().Center().y, 576.0f, 1e-3f);
    // 96 pixels above the centre are 192 canvas units.
    ExpectVec(rt->AnchoredPosition(), {0.0f, 192.0f});

    // Ten canvas units are five pixels at half scale, so x goes from 270 to 275.
    rt->SetAnchoredPosition(rt->AnchoredPosition() + Vec2(10.0f, 0.0f));
    EXPECT_NEAR(map->GetTransform().Position().x, 275.0f, 1e-3f);
}

TEST_F(UiRectTransform, LocalScaleAndReparentingKeepTheWorldRect) {
    GameObject* a =
        Element("A", canvasObject, {.size = {400.0f, 400.0f}, .position = {-200.0f, 0.0f}});
    GameObject* b =
        Element("B", canvasObject, {.size = {200.0f, 200.0f}, .position = {300.0f, 0.0f}});
    GameObject* item = Element("Item", a, {.size = {50.0f, 50.0f}, .position = {20.0f, 10.0f}});
    item->GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    auto* rt = item->GetComponent<RectTransform>();
    const Rect before = rt->GetWorldRect();
    // A's pivot is at x = 540 - 200 = 340, so the item's is at (360, 970). The scale doubles 50 to
    // 100 around that pivot, which puts the corner at (310, 920).
    ExpectRect(before, {{310.0f, 920.0f}, {100.0f, 100.0f}});

    item->GetTransform().SetParent(&b->GetTransform());
    ExpectRect(rt->GetWorldRect(), before);
    // B's pivot is at (840, 960), so staying at (360, 970) takes an anchored x of 360 - 840 =
    // -480.
    ExpectVec(rt->AnchoredPosition(), {-480.0f, 10.0f});
    EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(UiRectTransform, WorldCanvasMeasuresInCanvasUnitsTimesItsScale) {
    GameObject* barCanvas = engine.CreateObject("Bar");
    auto* c = barCanvas->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    barCanvas->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 40.0f});
    barCanvas->GetTransform().SetPosition(Vec3(5.0f, 2.0f, 0.0f));
    // At this scale the 200 x 40 canvas is 2 x 0.4 world units around (5, 2), from (4, 1.8) to (6,
    // 2.2).
    barCanvas->GetTransform().SetLocalScale(Vec3(0.01f));
    GameObject* fill =
        Element("Fill", barCanvas,
                {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}});
    std::array<Vec3, 4> corners;
    fill->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 4.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 1.8f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 6.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 2.2f, 1e-4f);
    // The canvas rectangle leaves out the canvas's own place and scale, so the stretched fill
    // still measures 200 x 40.
    ExpectRect(fill->GetComponent<RectTransform>()->GetCanvasRect(),
               {{0.0f, 0.0f}, {200.0f, 40.0f}});
    // Moving the canvas in the world does not disturb the layout.
    barCanvas->GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 1.0f));
    engine.Frame(kFrame);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->GetWorldRect().Center().x, -3.0f, 1e-4f);
}

}  // namespace
