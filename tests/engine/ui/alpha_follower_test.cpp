/*
 * Drives an AlphaFollower that copies the alpha of an Image's colour into a CanvasGroup. The
 * fixture wires source and group by hand; each test then changes header->color.a, runs frames and
 * reads the group's alpha. It covers the copy within one frame, the copy on enabling, and a source
 * that has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ui/alpha_follower.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// A header picture and a group of decorations that should fade with it.
class UiAlphaFollower : public UiFixture {
protected:
    UiAlphaFollower() {
        header = Element("Header", canvasObject, {})->GetComponent<Image>();
        GameObject* decor = Element("Decor", canvasObject, {}, false);
        group = decor->AddComponent<CanvasGroup>();
        follower = decor->AddComponent<AlphaFollower>();
        follower->source = header;
        follower->group = group;
    }

    Image* header = nullptr;
    CanvasGroup* group = nullptr;
    AlphaFollower* follower = nullptr;
};

TEST_F(UiAlphaFollower, TheGroupTakesThePicturesOpacityInTheSameFrame) {
    header->color.a = 0.0f;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    // A fade stepping the picture during the frame's updates shows on the group at once.
    for (float a : {0.25f, 0.6f, 1.0f}) {
        header->color.a = a;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(group->Alpha(), a);
    }
}

TEST_F(UiAlphaFollower, EnablingCatchesUpBeforeAnyFrame) {
    engine.Frame(kFrame);
    follower->SetEnabled(false);
    header->color.a = 0.3f;
    engine.Frame(kFrame);
    // The group still holds the 1.0 copied in the first frame, so a disabled follower copies
    // nothing.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // No frame runs after this call, so enabling itself has to copy the 0.3.
    follower->SetEnabled(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);
}

TEST_F(UiAlphaFollower, AnAbsentPictureLeavesTheGroupAsItIs) {
    header->color.a = 0.4f;
    engine.Frame(kFrame);
    engine.Destroy(&header->GetGameObject());
    engine.Frame(kFrame);
    // This frame starts with the picture already gone, whichever moment of the previous one
    // removed it.
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);
    EXPECT_TRUE(engine.GetLog().Captured().empty());
}

}  // namespace
