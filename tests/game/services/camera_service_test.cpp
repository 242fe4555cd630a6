/*
 * Checks how the CameraService follows a target: the offset it records, the glide along z, the
 * zone limits, and how it behaves when paused, stopped or left without a target. StartFollow fixes
 * the offset once, so most tests call it first and move the target afterwards, which gives the
 * camera a distance to close. They then step the engine by fixed frames and compare positions. The
 * interpolation itself is tested apart from the fixture, against values worked out independently
 * from the angle between the two positions.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"
#include "game/services/camera_service.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A camera behind and above a hero-like target, the way a level places them.
class CameraServiceTest : public ::testing::Test {
protected:
    CameraServiceTest() {
        engine.GetLog().SetEcho(false);
        target = engine.CreateObject("CamTarget");
        target->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        engine::GameObject* cameraObject = engine.CreateObject("Camera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform().SetPosition({2.0f, 12.0f, -8.0f});
        service = cameraObject->AddComponent<game::CameraService>();
        // Wide enough that clamping stays out of the way; the tests about the limits set their
        // own.
        service->minZPoint = -50.0f;
        service->maxZPoint = 50.0f;
    }

    engine::Vec3 CameraPosition() const { return service->GetTransform().Position(); }

    engine::Engine engine;
    engine::GameObject* target = nullptr;
    game::CameraService* service = nullptr;
};

TEST_F(CameraServiceTest, StartFollowRecordsTheOffsetAndHoldsStillWhileTheTargetDoes) {
    target->GetTransform().SetPosition({1.0f, 0.5f, 3.0f});
    service->StartFollow(target);
    // The offset is camera minus target: (2 - 1, 12 - 0.5, -8 - 3). The goal z is then 3 - 11 =
    // -8, where the camera already stands, so it has nowhere to go.
    EXPECT_EQ(service->offset, engine::Vec3(1.0f, 11.5f, -11.0f));

    const engine::Vec3 before = CameraPosition();
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
    }
    // A tolerance for z because it is recomputed each frame through the interpolation, while x and
    // y must come through unchanged to the last bit.
    EXPECT_NEAR(CameraPosition().z, before.z, 1e-4f);
    EXPECT_EQ(CameraPosition().x, before.x);
    EXPECT_EQ(CameraPosition().y, before.y);
}

TEST_F(CameraServiceTest, GlidesOnlyAlongZTowardsTheOffsetWithoutOvershooting) {
    service->StartFollow(target);
    // The target moves on x and y as well, to show that the camera ignores both. With an offset of
    // -8 the goal for z is 2, ten units ahead.
    target->GetTransform().SetPosition({4.0f, 1.0f, 10.0f});
    const float goal = 10.0f + service->offset.z;

    float previousZ = CameraPosition().z;
    float previousGap = goal - previousZ;
    // About 5 % of the gap closes per frame, which leaves roughly 0.02 of the 10 units after 120
    // frames. Each step is still far larger than float rounding, so the strict comparisons hold;
    // many more frames could make them fail.
    for (int i = 0; i < 120; ++i) {
        engine.Frame(kFrame);
        const engine::Vec3 p = CameraPosition();
        ASSERT_EQ(p.x, 2.0f) << "frame " << i;
        ASSERT_EQ(p.y, 12.0f) << "frame " << i;
        ASSERT_GT(p.z, previousZ) << "frame " << i;
        ASSERT_LE(p.z, goal + 1e-4f) << "frame " << i;
        const float gap = goal - p.z;
        ASSERT_LT(gap, previousGap) << "frame " << i;
        previousZ = p.z;
        previousGap = gap;
    }
    for (int i = 0; i < 300; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_NEAR(CameraPosition().z, goal, 1e-3f);
}

TEST_F(CameraServiceTest, FirstStepCoversAboutFivePercentAtSixtyFrames) {
    service->StartFollow(target);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    engine.Frame(kFrame);
    // The camera starts at z -8 and its goal is 2, so a share of 0.05 means half a unit.
    const float covered = CameraPosition().z - (-8.0f);
    // 3 x 1/60 of the way, give or take the curvature of the spherical path.
    EXPECT_NEAR(covered / 10.0f, 0.05f, 0.01f);
}

// The step interpolates the two positions spherically about the origin, not on a straight
// line; the expected values come from the angle between them.
TEST(CameraServiceStep, InterpolatesPositionsSphericallyAboutTheOrigin) {
    struct Case {
        engine::Vec3 camera;
        // The z the camera should reach, not the z of the target object.
        float targetZ;
        float t;
    };
    const std::vector<Case> cases = {
        {{0.0f, 10.0f, 0.0f}, 10.0f, 0.5f},   // 45 degrees apart
        {{0.0f, 10.0f, -5.0f}, 5.0f, 0.25f},  // symmetric about y
        {{0.0f, 0.0f, 10.0f}, 20.0f, 0.5f},   // parallel: a straight line
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no position, offset or lerp time carries over.
        engine::Engine e;
        e.GetLog().SetEcho(false);
        engine::GameObject* target = e.CreateObject("CamTarget");
        engine::GameObject* cameraObject = e.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition(c.camera);
        auto* service = cameraObject->AddComponent<game::CameraService>();
        service->minZPoint = -100.0f;
        service->maxZPoint = 100.0f;
        service->StartFollow(target);  // offset = camera position, target at the origin
        // The goal is target z plus offset z, and the offset z equals the camera's start. The
        // start is therefore subtracted here: in the second case the target goes to 5 - (-5) = 10,
        // and 10 - 5 gives the wanted 5.
        target->GetTransform().SetPosition({0.0f, 0.0f, c.targetZ - c.camera.z});
        // The service multiplies the lerp time by the frame time. Dividing by kFrame makes one
        // frame cover exactly the share t: 0.5 becomes 30, and 30 x 1/60 is 0.5 again.
        service->SetLerpTime(c.t / kFrame);
        e.Frame(kFrame);

        const engine::Vec3 desired(c.camera.x, c.camera.y, c.targetZ);
        const float a = glm::length(c.camera);
        const float b = glm::length(desired);
        const float angle = std::acos(glm::dot(c.camera, desired) / (a * b));
        float expectedZ;
        // With parallel directions the perpendicular vector below would be a zero vector, which
        // can't be normalized, so the straight line is used.
        if (angle < 1e-3f) {
            expectedZ = c.camera.z + (c.targetZ - c.camera.z) * c.t;
        } else {
            // Rotate the camera's direction towards the goal's by t of the angle, in their plane.
            const engine::Vec3 u = c.camera / a;
            // Takes the goal's direction, removes its part along u and normalizes the rest. That
            // gives the unit vector at right angles to u in the plane of both positions.
            const engine::Vec3 w = glm::normalize(desired / b - u * glm::dot(u, desired / b));
            const float turned = angle * c.t;
            const engine::Vec3 dir = u * std::cos(turned) + w * std::sin(turned);
            // The length is interpolated linearly along with the turn. In the first case it is
            // halfway from 10 to 14.14, so 12.07, and the turn is 22.5 degrees: 12.07 x 0.3827
            // gives about 4.62, where a straight line would give 5.
            expectedZ = dir.z * (a + (b - a) * c.t);
        }
        const float straightZ = c.camera.z + (c.targetZ - c.camera.z) * c.t;
        EXPECT_NEAR(service->GetTransform().Position().z, expectedZ, 1e-4f)
            << "camera z " << c.camera.z << ", straight line would give " << straightZ;
        // The spherical path would change y too, but the service takes just z from it.
        EXPECT_EQ(service->GetTransform().Position().y, c.camera.y);
    }
}

TEST_F(CameraServiceTest, HighLerpTimeLandsOnTheTargetAtOnce) {
    service->StartFollow(target);
    // 100 x 1/60 is about 1.67, more than the whole way. The share has to be capped at 1, or the
    // camera would shoot past its goal of 22.
    service->SetLerpTime(100.0f);
    EXPECT_EQ(service->GetLerpTime(), 100.0f);
    target->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    engine.Frame(kFrame);
    EXPECT_NEAR(CameraPosition().z, 30.0f + service->offset.z, 1e-3f);
}

// Zone limits: below the minimum gives the minimum, otherwise above the maximum gives the
// maximum; when the minimum lies above the maximum everything not below it gives the maximum.
TEST_F(CameraServiceTest, ClampsTheFollowedZ) {
    struct Case {
        float minZ;
        float maxZ;
        float goalZ;
        float expectedZ;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 5.0f, 5.0f},   {0.0f, 10.0f, -3.0f, 0.0f}, {0.0f, 10.0f, 12.0f, 10.0f},
        {10.0f, 0.0f, -5.0f, 10.0f}, {10.0f, 0.0f, 5.0f, 10.0f}, {10.0f, 0.0f, 15.0f, 0.0f},
    };
    service->StartFollow(target);
    // Each case then lands within its single frame, so the result doesn't depend on where the
    // previous case left the camera.
    service->SetLerpTime(100.0f);
    for (const Case& c : cases) {
        service->minZPoint = c.minZ;
        service->maxZPoint = c.maxZ;
        // Places the target so that the unclamped goal is goalZ: with an offset of -8, a goal of 5
        // needs the target at 13.
        target->GetTransform().SetPosition({0.0f, 0.0f, c.goalZ - service->offset.z});
        engine.Frame(kFrame);
        EXPECT_NEAR(CameraPosition().z, c.expectedZ, 1e-3f)
            << "min " << c.minZ << " max " << c.maxZ << " goal " << c.goalZ;
    }
}

TEST_F(CameraServiceTest, NeverPassesTheMaximumWhileGliding) {
    // The limit lies between the start at -8 and the unclamped goal of 2, so the glide has to run
    // into it.
    service->maxZPoint = -5.0f;
    service->StartFollow(target);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 300; ++i) {
        engine.Frame(kFrame);
        ASSERT_LE(CameraPosition().z, -5.0f) << "frame " << i;
    }
    // Compared exactly: the camera comes to rest on the limit itself, not merely close to it.
    EXPECT_EQ(CameraPosition().z, -5.0f);
}

TEST_F(CameraServiceTest, PausedCameraHoldsItsPositionAndGlidesOnAfterResume) {
    service->StartFollow(target);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    engine.Frame(kFrame);
    const engine::Vec3 held = CameraPosition();

    // Frames keep coming with the full frame time, so the camera can hold still only because of
    // the time scale.
    engine.GetTime().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kFrame);
        ASSERT_EQ(CameraPosition(), held) << "paused frame " << i;
    }
    engine.GetTime().timeScale = 1.0f;
    engine.Frame(kFrame);
    EXPECT_GT(CameraPosition().z, held.z);
}

TEST_F(CameraServiceTest, StopFollowLeavesTheCameraWhereItIs) {
    service->StartFollow(target);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // One frame puts the camera in mid-glide with most of the way still ahead. Without a remaining
    // gap, standing still afterwards would prove nothing.
    engine.Frame(kFrame);
    service->StopFollow();
    const engine::Vec3 stopped = CameraPosition();
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_EQ(CameraPosition(), stopped);
}

TEST_F(CameraServiceTest, DestroyedTargetStopsTheGlideQuietly) {
    service->StartFollow(target);
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    engine.Frame(kFrame);
    engine.Destroy(target);
    engine.Frame(kFrame);
    // Read after the frame that follows Destroy, so the test makes no claim about movement within
    // that frame, just about the ones after it.
    const engine::Vec3 left = CameraPosition();
    engine.Frame(kFrame);
    EXPECT_EQ(CameraPosition(), left);
}

}  // namespace
