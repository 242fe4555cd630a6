/*
 * Checks that a label copies the camera's rotation on each frame without moving, and that it keeps
 * its own rotation when the camera service is gone. The shared fixture supplies the engine, the
 * camera object and the service provider.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/run/look_at_camera.h"
#include "game/services/camera_fixture.h"

namespace {

using LookAtCameraTest = gametest::CameraSceneTest;

bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // limit lets through a difference of about 0.16 degrees.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

TEST_F(LookAtCameraTest, TakesTheCameraRotationEveryFrame) {
    engine::GameObject* label = engine.CreateObject("Label");
    label->GetTransform().SetPosition({5.0f, 1.0f, 3.0f});
    label->AddComponent<game::LookAtCamera>();
    RunFrames(1);
    EXPECT_TRUE(SameRotation(label->GetTransform().Rotation(), engine::Euler(50.0f, 0.0f, 0.0f)));

    // The same way as the camera, not towards it: an object off to the side stays parallel.
    cameraObject->GetTransform().SetRotation(engine::Euler(30.0f, 20.0f, 0.0f));
    RunFrames(1);
    EXPECT_TRUE(SameRotation(label->GetTransform().Rotation(), engine::Euler(30.0f, 20.0f, 0.0f)));
    EXPECT_EQ(label->GetTransform().Position(), engine::Vec3(5.0f, 1.0f, 3.0f));
    EXPECT_FALSE(LoggedWarning());
}

TEST_F(LookAtCameraTest, WithoutACameraServiceItWarnsOnceAndStaysPut) {
    // Cleared before the label exists, so the component finds no service from its first frame on.
    provider->cameraService.Reset();
    engine::GameObject* label = engine.CreateObject("Label");
    label->AddComponent<game::LookAtCamera>();
    RunFrames(3);
    EXPECT_EQ(engine.GetLog().CountCaptured("Attach camera service to Manager Provider!!!!"), 1);
    EXPECT_TRUE(SameRotation(label->GetTransform().Rotation(), engine::IdentityQuat()));
}

}  // namespace
