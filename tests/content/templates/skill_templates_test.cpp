/*
 * Checks the skill choice panel and its card template, both as built and as laid out on a portrait
 * screen. The fixture registers the templates and creates a bare canvas that serves as the panel's
 * parent. The first two tests look at components and references right after creation. The last one
 * places three cards, shows the panel, steps one frame and compares the resulting canvas
 * rectangles with the help of the two rectangle functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/skill_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_panel.h"

namespace {

using content::SkillTemplates;
using engine::Rect;

// Edges that coincide count as inside, and there is no tolerance beyond that.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.Min().x >= outer.Min().x && inner.Min().y >= outer.Min().y &&
           inner.Max().x <= outer.Max().x && inner.Max().y <= outer.Max().y;
}

// The comparisons are strict, so rectangles that merely touch do not overlap. With a spanning x
// from 0 to 100 and b from 100 to 200, b.Min().x < a.Max().x is 100 < 100, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y &&
           b.Min().y < a.Max().y;
}

class SkillTemplatesTest : public ::testing::Test {
protected:
    SkillTemplatesTest() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        SkillTemplates::Register(engine);
        // The canvas object gets its RectTransform and Canvas before any panel is parented to it.
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
};

TEST_F(SkillTemplatesTest, ThePanelWaitsHiddenWithItsBandTitleAndButtonTemplate) {
    game::SkillPanel* panel = SkillTemplates::CreateSkillPanel(engine, canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
    engine::GameObject& object = panel->GetGameObject();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(canvas->GetTransform().Children().back(), &object.GetTransform())
        << "drawn over the rest of the canvas";
    EXPECT_EQ(panel->panelName, SkillTemplates::kPanelName);
    EXPECT_EQ(panel->button, SkillTemplates::kSkillButton);
    // A pick destroys every child of the panel: band and title must not be children.
    EXPECT_EQ(object.GetTransform().ChildCount(), 0);
    ASSERT_NE(object.GetComponent<engine::Image>(), nullptr);
    ASSERT_NE(object.GetComponent<engine::Label>(), nullptr);
    EXPECT_EQ(object.GetComponent<engine::Label>()->text, "LEVEL UP!");
    // The text after the check is evaluated only when the check fails, which is when the log has
    // an entry. That is why calling front() cannot meet an empty list.
    EXPECT_TRUE(engine.GetLog().Captured().empty()) << engine.GetLog().Captured().front().text;
}

TEST_F(SkillTemplatesTest, AButtonCarriesPictureControlAndNameLabel) {
    engine::GameObject* root = engine.Instantiate(SkillTemplates::kSkillButton);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(root->GetComponent<engine::Button>(), nullptr);
    auto* button = root->GetComponent<game::SkillButton>();
    ASSERT_NE(button, nullptr);
    // The name label is reached through the button's own reference, the one the layout test below
    // also follows, so it has to be set and not merely exist as a child.
    ASSERT_TRUE(button->text);
    EXPECT_TRUE(button->text->GetTransform().IsChildOf(root->GetTransform()));
    EXPECT_NE(button->text->GetComponent<engine::Label>(), nullptr);
    // The line of what the skill does is a label of its own, and both shrink to fit.
    ASSERT_TRUE(button->description);
    EXPECT_TRUE(button->description->GetTransform().IsChildOf(root->GetTransform()));
    ASSERT_NE(button->description->GetComponent<engine::Label>(), nullptr);
    EXPECT_TRUE(button->description->GetComponent<engine::Label>()->shrinkToFit);
    EXPECT_TRUE(button->text->GetComponent<engine::Label>()->shrinkToFit);
}

// Three cards at the draw's places on a 1080 x 1920 phone: each picture and name plate lies
// on the band and on the screen, no two cards touch, and the title stays clear of them.
TEST_F(SkillTemplatesTest, ThreeCardsFitTheBandOnAPortraitPhone) {
    game::SkillPanel* panel = SkillTemplates::CreateSkillPanel(engine, canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
    std::vector<engine::GameObject*> cards;
    // The middle card sits at the panel's centre and its neighbours 300 units to either side, so a
    // card wider than 300 units would run into the next one.
    for (float x : {-300.0f, 0.0f, 300.0f}) {
        engine::GameObject* card =
            engine.Instantiate(SkillTemplates::kSkillButton, engine::Vec3(0.0f),
                               engine::IdentityQuat(), &panel->GetTransform());
        // Set after the card has its parent, so x is measured from the panel and not from the
        // screen's corner.
        card->GetTransform().SetLocalPosition(engine::Vec3(x, 0.0f, 0.0f));
        card->GetTransform().SetLocalScale(engine::Vec3(1.0f));
        cards.push_back(card);
    }
    // The panel is created hidden. It is activated once the cards are in place and then gets one
    // frame, so the rectangles are read from a shown panel that has been updated.
    panel->GetGameObject().SetActive(true);
    engine.Frame(1.0f / 60.0f);

    const Rect screen{engine::Vec2(0.0f), engine::Vec2(1080.0f, 1920.0f)};
    const Rect band = panel->GetGameObject().GetComponent<engine::RectTransform>()->GetCanvasRect();
    EXPECT_TRUE(Inside(band, screen));
    // The title hangs from the top of the band, so its height is subtracted from the band's upper
    // edge. If the band ended at y 1200, the cards would have to stay below 1060.
    const float titleBottom = band.Max().y - 140.0f;  // a 112-unit bold line with its leading
    std::vector<Rect> parts;
    for (engine::GameObject* card : cards) {
        const Rect picture = card->GetComponent<engine::RectTransform>()->GetCanvasRect();
        const Rect plate = card->GetComponent<game::SkillButton>()
                               ->text->GetComponent<engine::RectTransform>()
                               ->GetCanvasRect();
        const Rect line = card->GetComponent<game::SkillButton>()
                              ->description->GetComponent<engine::RectTransform>()
                              ->GetCanvasRect();
        for (const Rect& r : {picture, plate, line}) {
            EXPECT_TRUE(Inside(r, band)) << "at x " << r.Min().x << ", y " << r.Min().y;
            EXPECT_LT(r.Max().y, titleBottom);
            // At this point parts holds the rectangles of earlier cards only. A card's plate may
            // therefore lie over its own picture without failing the test.
            for (const Rect& other : parts) {
                EXPECT_FALSE(Overlap(r, other)) << "at x " << r.Min().x;
            }
        }
        // Added after the loop over this card's rectangles; adding them sooner would compare each
        // rectangle with itself and report an overlap.
        parts.push_back(picture);
        parts.push_back(plate);
        parts.push_back(line);
    }
}

}  // namespace
