#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

// A level scene cut down to its locator and a tilted camera looking down at the play field:
// enough for the bars, texts and billboards that ask the locator for the camera service.
class CameraSceneTest : public ::testing::Test {
protected:
    CameraSceneTest() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        provider = engine.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
        cameraObject = engine.CreateObject("Camera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform().SetPosition({0.0f, 10.0f, -8.0f});
        cameraObject->GetTransform().SetRotation(engine::Euler(50.0f, 0.0f, 0.0f));
        cameraService = cameraObject->AddComponent<game::CameraService>();
        provider->cameraService = cameraService;
    }

    void RunFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
        }
    }

    bool LoggedWarning() {
        for (const engine::LogEntry& entry : engine.GetLog().Captured()) {
            if (entry.level == engine::LogLevel::Warning) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    game::ManagerProvider* provider = nullptr;
    engine::GameObject* cameraObject = nullptr;
    game::CameraService* cameraService = nullptr;
};

}  // namespace gametest
