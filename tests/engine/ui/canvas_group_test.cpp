/*
 * Checks how CanvasGroup settings on ancestors reach the elements below them. The tests stack
 * groups on nested objects, flip one setting at a time and ask the static queries about the lowest
 * tile. The results are also read where they take effect, in DisplayColor and in Raycast.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

using UiCanvasGroup = UiFixture;

TEST_F(UiCanvasGroup, NestedGroupsMultiplyTheirAlphas) {
    GameObject* panel = Element("Panel", canvasObject, {}, false);
    GameObject* board = Element("Board", panel, {}, false);
    GameObject* tile = Element("Tile", board, {});
    auto* outer = panel->AddComponent<CanvasGroup>();
    auto* inner = board->AddComponent<CanvasGroup>();
    Image* image = tile->GetComponent<Image>();
    auto* label = tile->AddComponent<Label>();
    image->color = Color(1.0f, 0.5f, 0.25f, 0.8f);

    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // Both groups count: 0.5 * 0.5 = 0.25. The image's own 0.8 makes that 0.2, while its green
    // stays 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*tile), 0.25f);
    EXPECT_FLOAT_EQ(image->DisplayColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->DisplayColor().g, 0.5f);
    EXPECT_FLOAT_EQ(label->DisplayColor().a, 0.25f);

    // Parents are cut off here, but the inner group's own 0.5 still applies.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*tile), 0.5f);
    inner->ignoreParentGroups = false;
    // A disabled group is passed over, so this 0.5 comes from the outer group instead.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*tile), 0.5f);

    outer->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(outer->Alpha(), 0.0f);
    outer->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outer->Alpha(), 1.0f);
}

TEST_F(UiCanvasGroup, InteractionAndRaycastSwitchesReachDown) {
    GameObject* panel = Element("Panel", canvasObject, {}, false);
    GameObject* tile = Element("Tile", panel, {});
    auto* outer = panel->AddComponent<CanvasGroup>();
    auto* own = tile->AddComponent<CanvasGroup>();

    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*tile));
    own->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*tile));
    own->ignoreParentGroups = false;
    outer->interactable = true;

    outer->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*tile));
    EXPECT_EQ(Ui().Raycast({540.0f, 960.0f}), nullptr);
    // blocksRaycasts is still false here; disabling the group is enough to lift its effect.
    outer->SetEnabled(false);
    EXPECT_EQ(Ui().Raycast({540.0f, 960.0f}), tile);
}

}  // namespace
