/*
 * Checks the capsule sweep by comparing it with many stationary contact queries along the same
 * path, over random boxes and capsules drawn from fixed seeds. The remaining tests use hand-placed
 * shapes whose answers can be worked out on paper: a core inside a box, turned and stacked boxes,
 * and a thin box crossed in one motion.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/detail/geometry.h"

namespace physics_test {
namespace {

using engine::Vec3;
using namespace engine::detail;

class Rng {
public:
    explicit Rng(unsigned seed) : gen_(seed) {}
    float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen_); }
    Vec3 InBox(float e) { return {Range(-e, e), Range(-e, e), Range(-e, e)}; }

private:
    std::mt19937 gen_;
};

Shape RandomTarget(Rng& rng, bool box) {
    if (box) {
        Box b;
        b.center = rng.InBox(1.0f);
        b.half = Vec3(rng.Range(0.05f, 2.0f), rng.Range(0.05f, 2.0f), rng.Range(0.05f, 2.0f));
        // One angle feeds both values, so they stay a unit pair and the box is turned without
        // being scaled.
        const float yaw = rng.Range(0.0f, 6.2831853f);
        b.cosYaw = std::cos(yaw);
        b.sinYaw = std::sin(yaw);
        return MakeBoxShape(b);
    }
    return MakeCapsuleShape({rng.InBox(1.0f), rng.Range(0.0f, 2.0f), rng.Range(0.05f, 1.0f)});
}

class SweepAgreementTest : public ::testing::TestWithParam<bool> {};

// The sweep must agree with a fine sampling of the overlap test: nothing overlaps before the
// reported time, the capsule just touches at it, and a miss means no sampled pose overlaps.
TEST_P(SweepAgreementTest, SweepMatchesSampledOverlaps) {
    const bool box = GetParam();
    Rng rng(box ? 7u : 11u);
    constexpr int kSamples = 400;
    int hits = 0;
    int misses = 0;
    for (int n = 0; n < 400; ++n) {
        const Shape target = RandomTarget(rng, box);
        const Capsule mover{rng.InBox(5.0f), rng.Range(0.0f, 2.0f), rng.Range(0.05f, 1.0f)};
        // Contact distance runs from the mover's core, so touching means distance equals radius.
        // Starts that overlap or nearly touch are dropped, since the touch check after a hit would
        // fail for a deep start.
        if (CapsuleContact(mover, target).distance < mover.radius + 1e-3f) {
            continue;
        }
        // Aim roughly at the target so that about half the sweeps hit.
        const Vec3 aim = (box ? target.box.center : target.capsule.base) - mover.base;
        const Vec3 motion = aim * rng.Range(0.5f, 2.0f) + rng.InBox(2.0f);
        float t = -1.0f;
        const bool hit = SweepCapsule(mover, motion, target, t);
        SCOPED_TRACE(n);
        // Lies outside the sampled range 0 to 1, so it means no sample overlapped.
        float firstOverlap = 2.0f;
        for (int i = 0; i <= kSamples; ++i) {
            const float s = static_cast<float>(i) / kSamples;
            Capsule c = mover;
            c.base += motion * s;
            if (CapsuleContact(c, target).distance < mover.radius - 1e-4f) {
                firstOverlap = s;
                break;
            }
        }
        if (hit) {
            ++hits;
            ASSERT_GE(t, 0.0f);
            ASSERT_LE(t, 1.0f);
            // One-sided because samples are 1/400 apart: a touch at 0.5012 is first seen at
            // 0.5025, and a graze may fall between samples.
            EXPECT_GE(firstOverlap, t - 1e-4f);
            Capsule at = mover;
            at.base += motion * t;
            EXPECT_NEAR(CapsuleContact(at, target).distance, mover.radius, 2e-3f);
        } else {
            ++misses;
            EXPECT_EQ(firstOverlap, 2.0f);
        }
    }
    // Guards against a run that passes because one of the branches was hardly exercised.
    EXPECT_GT(hits, 50);
    EXPECT_GT(misses, 50);
}

INSTANTIATE_TEST_SUITE_P(Targets, SweepAgreementTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Box" : "Capsule"; });

TEST(GeometryTest, CoreInsideABoxLeavesByTheNearestFace) {
    Box b;
    b.half = Vec3(2.0f, 1.0f, 1.0f);
    const Capsule c{Vec3(1.7f, -0.5f, 0.2f), 0.5f, 0.3f};
    const Contact k = CapsuleContact(c, MakeBoxShape(b));
    // The core is 2.0 - 1.7 = 0.3 inside the +x face, closer than any other; the equal radius
    // plays no part.
    EXPECT_NEAR(k.distance, -0.3f, 1e-5f);
    EXPECT_NEAR(k.normal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(k.point.x, 2.0f, 1e-6f);
}

TEST(GeometryTest, TurnedBoxesOverlapOnlyWhereTheirShapesDo) {
    Box a;
    a.half = Vec3(1.0f, 1.0f, 0.1f);
    Box b = a;
    const float s = std::sqrt(0.5f);
    b.cosYaw = s;
    b.sinYaw = s;
    // The slabs' lines cross at x = 1.5, past the end of `a`, though their bounds overlap.
    b.center = Vec3(1.0f, 0.0f, 0.5f);
    EXPECT_TRUE(Overlaps(ShapeBounds(MakeBoxShape(a)), ShapeBounds(MakeBoxShape(b))));
    EXPECT_FALSE(Overlap(MakeBoxShape(a), MakeBoxShape(b)));
    // The lines now cross at x = 0.6, within both slabs.
    b.center = Vec3(0.3f, 0.0f, 0.3f);
    EXPECT_TRUE(Overlap(MakeBoxShape(a), MakeBoxShape(b)));
    b.center.y = 2.0f;  // stacked, touching faces
    EXPECT_FALSE(Overlap(MakeBoxShape(a), MakeBoxShape(b)));
}

TEST(GeometryTest, SweptBoxesMeetThinBoxesTheyPassThrough) {
    Box thin;
    thin.half = Vec3(0.01f, 1.0f, 1.0f);
    Box mover;
    mover.half = Vec3(0.05f);
    mover.center = Vec3(-1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(SweptOverlap(MakeBoxShape(mover), Vec3(2.0f, 0.0f, 0.0f), MakeBoxShape(thin)));
    // Halfway, at x = 0, the mover is already at z = 1.5, past the thin box's edge at 1, though
    // the bounds of the whole path still cover it.
    EXPECT_FALSE(SweptOverlap(MakeBoxShape(mover), Vec3(2.0f, 0.0f, 3.0f), MakeBoxShape(thin)));
}

}  // namespace
}  // namespace physics_test
