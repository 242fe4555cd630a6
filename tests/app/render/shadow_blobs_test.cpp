/*
 * Feeds small scenes to ShadowBlobs::Compute and checks how many blobs come out, where they land
 * and how strong they are. Shapes are given by centre and full size, and the light vector points
 * from the scene towards the light. Floors are marked as not casting, so the blobs in the output
 * belong to the bodies above them.
 */
#include "app/render/shadow_blobs.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace app {
namespace {

using engine::RenderShape;
using engine::ShapeKind;
using engine::Vec3;

RenderShape Shape(ShapeKind kind, Vec3 position, Vec3 size, bool casts = true) {
    RenderShape s;
    s.kind = kind;
    // The position is the centre, so a box's top lies half its height above it: 0.9 + 0.1 = 1 for
    // the table below.
    s.world = glm::translate(engine::Mat4(1.0f), position);
    s.size = size;
    s.castShadows = casts;
    return s;
}

const Vec3 kOverhead(0.0f, 1.0f, 0.0f);

TEST(ShadowBlobsTest, BodiesGetABlobOnTheHighestLevelSurfaceBelowThem) {
    // A floor with its top at 0, a table top at 1, a ball on the floor and a cup on the table.
    std::vector<RenderShape> shapes = {
        Shape(ShapeKind::Box, Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f), false),
        Shape(ShapeKind::Box, Vec3(3.0f, 0.9f, 0.0f), Vec3(2.0f, 0.2f, 2.0f), false),
        Shape(ShapeKind::Sphere, Vec3(-2.0f, 0.5f, 1.0f), Vec3(1.0f)),
        Shape(ShapeKind::Cylinder, Vec3(3.0f, 1.25f, 0.0f), Vec3(0.4f, 0.5f, 0.4f)),
    };
    ShadowBlobs blobs;
    std::vector<ShadowBlobs::Blob> out;
    blobs.Compute(shapes, kOverhead, out);
    ASSERT_EQ(out.size(), 2u);
    // Blobs come out in the order of their shapes, the ball first and then the cup. The 0.05
    // leaves room for a small lift off the surface.
    EXPECT_NEAR(out[0].center.y, 0.0f, 0.05f);
    EXPECT_NEAR(out[0].center.x, -2.0f, 1e-4f);
    EXPECT_NEAR(out[1].center.y, 1.0f, 0.05f);
    EXPECT_GT(out[0].halfSize.x, 0.5f);  // reaches past the ball's own footprint
}

// The floor ends at x = 2 while the first capsule stands at 9, the second does not cast, and the
// ball lies below the floor, so each body drops out for its own reason.
TEST(ShadowBlobsTest, NothingBelowOrNotCastingMeansNoBlob) {
    std::vector<RenderShape> shapes = {
        Shape(ShapeKind::Box, Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f), false),
        Shape(ShapeKind::Capsule, Vec3(9.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 1.0f)),  // off the floor
        Shape(ShapeKind::Capsule, Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 1.0f), false),
        Shape(ShapeKind::Sphere, Vec3(0.0f, -3.0f, 0.0f), Vec3(1.0f)),  // under it
    };
    ShadowBlobs blobs;
    std::vector<ShadowBlobs::Blob> out;
    blobs.Compute(shapes, kOverhead, out);
    EXPECT_TRUE(out.empty());
}

TEST(ShadowBlobsTest, BlobsLeanAwayFromTheLightAndFadeWithHeight) {
    std::vector<RenderShape> shapes = {
        Shape(ShapeKind::Box, Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f), false),
        Shape(ShapeKind::Sphere, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f)),
        Shape(ShapeKind::Sphere, Vec3(5.0f, 2.5f, 0.0f), Vec3(1.0f)),
    };
    ShadowBlobs blobs;
    std::vector<ShadowBlobs::Blob> out;
    blobs.Compute(shapes, glm::normalize(Vec3(-1.0f, 1.0f, 0.0f)), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GT(out[0].center.x, 0.0f);  // light from -x: the blob falls towards +x
    // Measures the shift from the ball's own x. Light at 45 degrees moves a shadow one unit
    // sideways per unit of height, so the ball 2 units higher must shift further.
    EXPECT_GT(out[1].center.x - 5.0f, out[0].center.x);
    EXPECT_LT(out[1].strength, out[0].strength);
}

}  // namespace
}  // namespace app
