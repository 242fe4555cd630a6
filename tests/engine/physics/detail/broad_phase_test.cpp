// The grid's cells of a box, worked out four at a time, must be exactly the cells of its four
// coordinates one by one: a cell off by one files a proxy where no query of its box looks.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/detail/broad_phase.h"

namespace physics_test {
namespace {

using engine::Vec3;
using engine::detail::Aabb;
using engine::detail::BroadPhase;

TEST(BroadPhaseCells, ABoxCoversTheCellsOfItsCornersOneByOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Cell edges and either side of them, signs of zero, the far limit, and what no cell holds.
    const std::vector<float> values = {-4.0f,   std::nextafter(-4.0f, 0.0f),
                                       -2.0f,   -1e-30f,
                                       -0.0f,   0.0f,
                                       1e-30f,  std::nextafter(2.0f, 0.0f),
                                       2.0f,    3.5f,
                                       -1.5e6f, 1.9e6f,
                                       2.1e6f,  -2.1e6f,
                                       inf,     -inf,
                                       nan};
    int boxes = 0;
    for (const float x0 : values) {
        for (const float z0 : values) {
            for (const float x1 : {x0, 3.5f, -0.0f, nan}) {
                for (const float z1 : {z0, 2.0f, -4.0f}) {
                    const Aabb box{Vec3(x0, 0.0f, z0), Vec3(x1, 1.0f, z1)};
                    BroadPhase::CellRange expected;
                    const bool fits = BroadPhase::CellOf(x0, expected.x0) &&
                                      BroadPhase::CellOf(z0, expected.z0) &&
                                      BroadPhase::CellOf(x1, expected.x1) &&
                                      BroadPhase::CellOf(z1, expected.z1) &&
                                      expected.x0 <= expected.x1 && expected.z0 <= expected.z1;
                    BroadPhase::CellRange got;
                    ASSERT_EQ(BroadPhase::CellsOf(box, got), fits)
                        << x0 << " " << z0 << " " << x1 << " " << z1;
                    if (fits) {
                        EXPECT_EQ(got.x0, expected.x0);
                        EXPECT_EQ(got.z0, expected.z0);
                        EXPECT_EQ(got.x1, expected.x1);
                        EXPECT_EQ(got.z1, expected.z1);
                    }
                    ++boxes;
                }
            }
        }
    }
    EXPECT_GT(boxes, 1000);
}

TEST(BroadPhaseCells, CellOfIsTheFloorOfHalfTheCoordinate) {
    const struct {
        float v;
        int32_t cell;
    } cases[] = {{0.0f, 0},     {-0.0f, 0},  {1.999f, 0},    {2.0f, 1},
                 {-1e-30f, -1}, {-2.0f, -1}, {-2.1f, -2},    {-4.0f, -2},
                 {7.0f, 3},     {-7.0f, -4}, {1e6f, 500000}, {-1e6f, -500000}};
    for (const auto& c : cases) {
        int32_t cell = 99;
        ASSERT_TRUE(BroadPhase::CellOf(c.v, cell)) << c.v;
        EXPECT_EQ(cell, c.cell) << c.v;
    }
}

}  // namespace
}  // namespace physics_test
