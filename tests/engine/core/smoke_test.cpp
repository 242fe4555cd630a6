/*
 * Builds an engine, runs one frame and expects it counted.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

TEST(EngineSmoke, FrameRuns) {
    engine::Engine e;
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(e.GetTime().frameCount, 1);
}
