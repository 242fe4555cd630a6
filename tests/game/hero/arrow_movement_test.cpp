/*
 * Steps a marker frame by frame and checks that its local height swings between 2.0 and 2.7, with
 * the other axis checked left alone.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/hero/arrow_movement.h"

namespace {

TEST(ArrowMovement, BobsSevenTenthsUpAndBackEveryHalfSecondForEver) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    engine::GameObject* marker = e.CreateObject("Marker");
    marker->GetTransform().SetLocalPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    marker->AddComponent<game::ArrowMovement>(engine::Ease::Linear);
    auto heightAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            e.Frame(1.0f / 60.0f);
        }
        return marker->GetTransform().LocalPosition().y;
    };
    // 15 frames are 0.25 s, half of the rise, so linear easing has added 0.35.
    EXPECT_NEAR(heightAfter(15), 2.35f, 1e-3f);
    EXPECT_NEAR(heightAfter(15), 2.7f, 1e-3f);
    EXPECT_NEAR(heightAfter(30), 2.0f, 1e-3f);
    // 600 frames are ten whole one-second swings, ending back at the bottom.
    EXPECT_NEAR(heightAfter(600), 2.0f, 1e-3f);
    EXPECT_NEAR(heightAfter(30), 2.7f, 1e-3f);
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalPosition().x, 1.0f);
}

}  // namespace
