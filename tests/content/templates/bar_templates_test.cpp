/*
 * Checks that the world-space bars and the floating damage text come out of their templates with
 * their references set. The fixture registers the templates once per test, a helper instantiates
 * one and checks its canvas, and each test then drives the component through its own update call
 * and reads the result off the linked image, label or group.
 */
#include <gtest/gtest.h>

#include "content/templates/bar_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/floating_text.h"

namespace {

class BarTemplatesTest : public ::testing::Test {
protected:
    BarTemplatesTest() {
        engine.GetLog().SetEcho(false);
        content::RegisterBarTemplates(engine);
    }

    // Uses EXPECT because ASSERT needs a function that returns void. A missing template therefore
    // comes back as null, and each caller has to stop on that before it reads a component.
    engine::GameObject* Clone(const char* name) {
        engine::GameObject* root = engine.Instantiate(name, {1.0f, 2.0f, 3.0f});
        EXPECT_NE(root, nullptr) << name;
        if (root != nullptr) {
            const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
            EXPECT_TRUE(canvas != nullptr && !canvas->IsScreenSpace())
                << name << " floats in the world";
        }
        return root;
    }

    engine::Engine engine;
};

TEST_F(BarTemplatesTest, HeroBarIsWiredToItsFillerAndHealthLabel) {
    engine::GameObject* root = Clone(content::kHeroHealthBarTemplate);
    ASSERT_NE(root, nullptr);
    auto* bar = root->GetComponent<game::CharHBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->barFiller);
    ASSERT_TRUE(bar->healtCount);
    EXPECT_NE(bar->barFiller->fillMethod, engine::Image::FillMethod::None) << "the fill must show";
    // Takes the maximum first, then the current health: 25 of 100 fills a quarter, and the label
    // shows the current value alone.
    bar->UpdateBar(100.0f, 25.0f);
    EXPECT_FLOAT_EQ(bar->barFiller->FillFraction(), 0.25f);
    EXPECT_EQ(bar->healtCount->text, "25");
}

TEST_F(BarTemplatesTest, EnemyBarIsWiredToItsFiller) {
    engine::GameObject* root = Clone(content::kEnemyHealthBarTemplate);
    ASSERT_NE(root, nullptr);
    auto* bar = root->GetComponent<game::EnemyHBAr>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->barFiller);
    EXPECT_NE(bar->barFiller->fillMethod, engine::Image::FillMethod::None);
    bar->UpdateBar(50.0f, 10.0f);
    EXPECT_FLOAT_EQ(bar->barFiller->FillFraction(), 0.2f);
}

TEST_F(BarTemplatesTest, FloatingTextIsWiredToItsLabelAndGroup) {
    engine::GameObject* root = Clone(content::kFloatingTextTemplate);
    ASSERT_NE(root, nullptr);
    auto* text = root->GetComponent<game::FloatingText>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->floatingText);
    ASSERT_TRUE(text->canvasGroup);
    // The label shows the damage as a negative whole number, so 7.5 reads "-8". The same call
    // already takes the first small step of the fade, from which the alpha of 0.985 comes.
    text->UpdateText(nullptr, 7.5f);
    EXPECT_EQ(text->floatingText->text, "-8");
    EXPECT_FLOAT_EQ(text->canvasGroup->Alpha(), 0.985f);
}

}  // namespace
