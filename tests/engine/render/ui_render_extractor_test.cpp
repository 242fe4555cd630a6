/*
 * Checks how canvases, images and labels turn into the frame's UI items, with their corners,
 * colours and drawing order. The fixture halves the reference resolution, so a screen canvas shows
 * scaled values that differ from its own units. Tests build elements under a canvas and call the
 * fixture's Extract, which runs an engine frame before filling the RenderFrame. What they read is
 * thus the state after that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class UiRenderExtractorTest : public ::testing::Test {
protected:
    UiRenderExtractorTest() {
        engine.GetLog().SetEcho(false);
        engine.SetScreenSize(540, 960);  // half the reference resolution
        canvas = engine.CreateObject("Canvas")->AddComponent<Canvas>();
    }
    // Size and position are in canvas units, not pixels. The position counts from the centre of
    // the parent, as the anchors are left at their defaults; the tests' expected corners depend on
    // that.
    GameObject* Element(const char* name, GameObject* parent, Vec2 size, Vec2 position) {
        GameObject* o = engine.CreateObject(name, &parent->GetTransform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }
    // Can be called more than once in a test: the frame's items are replaced, so a later call
    // shows the effect of a change made in between.
    void Extract() {
        engine.Frame(1.0f / 60.0f);
        RenderExtractor::Extract(engine, frame);
    }

    Engine engine;
    Canvas* canvas = nullptr;
    RenderFrame frame;
};

TEST_F(UiRenderExtractorTest, ScreenElementsComeInScreenPixelsInDrawingOrder) {
    GameObject* panel =
        Element("Panel", &canvas->GetGameObject(), {200.0f, 100.0f}, {100.0f, 0.0f});
    auto* image = panel->AddComponent<Image>();
    image->sprite = "coin";
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    auto* label = panel->AddComponent<Label>();
    label->text = "x12";
    GameObject* badge = Element("Badge", panel, {20.0f, 20.0f}, {0.0f, 0.0f});
    badge->AddComponent<Image>()->color = Color::kRed;
    Element("Hidden", panel, {20.0f, 20.0f}, {0.0f, 0.0f})->AddComponent<Image>();
    panel->GetTransform().Find("Hidden")->GetGameObject().SetActive(false);

    Extract();

    const auto ui = frame.Ui();
    // Four graphics exist and the inactive one drops out. The panel's own image and label come
    // first, in the order they were added, and its child's image follows, so children are drawn
    // over their parent.
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(ui[0].kind, RenderUiKind::Image);
    EXPECT_EQ(ui[0].sprite, "coin");
    EXPECT_EQ(ui[0].fillAmount, 0.25f);
    EXPECT_EQ(ui[0].fillMethod, static_cast<int>(Image::FillMethod::Horizontal));
    EXPECT_FALSE(ui[0].worldSpace);
    // Centre of a 540-pixel screen plus 100 canvas units at half scale.
    EXPECT_NEAR(ui[0].corners[0].x, 270.0f + 50.0f - 50.0f, 1e-3f);
    // The panel is 100 units high, 50 pixels at half scale, so its lower edge lies 25 below the
    // screen's centre at 480. Corner 0 and corner 2 are opposite ends of the rectangle.
    EXPECT_NEAR(ui[0].corners[0].y, 480.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(ui[0].corners[2].x, 270.0f + 50.0f + 50.0f, 1e-3f);
    // The size stays in canvas units while the corners are in pixels; unitScale links them, as 200
    // * 0.5 gives the 100 pixels between x = 270 and x = 370.
    EXPECT_EQ(ui[0].size, Vec2(200.0f, 100.0f));
    EXPECT_NEAR(ui[0].unitScale, 0.5f, 1e-5f);
    EXPECT_EQ(ui[1].kind, RenderUiKind::Text);
    EXPECT_EQ(ui[1].text, "x12");
    EXPECT_EQ(ui[2].color, Color::kRed);
}

TEST_F(UiRenderExtractorTest, GroupsFadeAndDisabledPartsAreLeftOut) {
    GameObject* panel = Element("Panel", &canvas->GetGameObject(), {100.0f, 100.0f}, {0.0f, 0.0f});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<Image>();
    // Holds two graphics that must not appear: a disabled image and a label left without text. The
    // panel's image is then the single item, its full alpha halved by the group.
    GameObject* off = Element("Off", panel, {10.0f, 10.0f}, {0.0f, 0.0f});
    off->AddComponent<Image>()->SetEnabled(false);
    off->AddComponent<Label>();  // no text: nothing to draw

    Extract();

    ASSERT_EQ(frame.Ui().size(), 1u);
    EXPECT_FLOAT_EQ(frame.Ui()[0].color.a, 0.5f);

    canvas->SetEnabled(false);
    Extract();
    EXPECT_TRUE(frame.Ui().empty());
}

// The popup is a child of the outer canvas but carries a canvas of its own. Two items and not
// three show that its content is listed once, in the nested canvas's turn, and not again with the
// outer one.
TEST_F(UiRenderExtractorTest, CanvasesDrawBackToFrontAndNestedOnesInTheirOwnTurn) {
    Element("Back", &canvas->GetGameObject(), {10.0f, 10.0f}, {0.0f, 0.0f})
        ->AddComponent<Image>()
        ->sprite = "back";
    GameObject* nestedObject =
        Element("Popup", &canvas->GetGameObject(), {10.0f, 10.0f}, {0.0f, 0.0f});
    auto* nested = nestedObject->AddComponent<Canvas>();
    // The nested canvas has the higher sorting order, 5 against 1, so it comes later in the list
    // and is drawn on top.
    nested->sortingOrder = 5;
    Element("Front", nestedObject, {10.0f, 10.0f}, {0.0f, 0.0f})->AddComponent<Image>()->sprite =
        "front";
    canvas->sortingOrder = 1;

    Extract();

    ASSERT_EQ(frame.Ui().size(), 2u);
    EXPECT_EQ(frame.Ui()[0].sprite, "back");
    EXPECT_EQ(frame.Ui()[1].sprite, "front");
}

TEST_F(UiRenderExtractorTest, WorldCanvasesGiveWorldCorners) {
    engine.BeginBuild();  // the canvas must be a world one from its creation step on
    GameObject* bar = engine.CreateObject("HealthBar");
    bar->GetTransform().SetPosition(Vec3(3.0f, 2.0f, 5.0f));
    bar->GetTransform().SetLocalScale(Vec3(0.01f));
    auto* world = bar->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    // At a scale of 0.01 the 200 by 20 rectangle measures 2 by 0.2 world units. Around (3, 2, 5)
    // it spans x from 2 to 4 and y from 1.9 to 2.1.
    bar->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 20.0f});
    bar->AddComponent<Image>()->color = Color::kGreen;
    engine.EndBuild();

    Extract();

    // The fixture's screen canvas exists as well but has no graphics, so the bar's image is the
    // only item.
    ASSERT_EQ(frame.Ui().size(), 1u);
    const RenderUiItem& item = frame.Ui()[0];
    EXPECT_TRUE(item.worldSpace);
    EXPECT_NEAR(item.corners[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(item.corners[2].x, 4.0f, 1e-4f);
    EXPECT_NEAR(item.corners[2].y, 2.1f, 1e-4f);
    EXPECT_NEAR(item.corners[0].z, 5.0f, 1e-4f);
    // The scale comes from the object's transform; the screen's factor of 0.5 plays no part for a
    // world canvas.
    EXPECT_NEAR(item.unitScale, 0.01f, 1e-6f);
}

}  // namespace
}  // namespace engine
