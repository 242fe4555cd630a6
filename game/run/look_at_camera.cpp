/*
 * Copies the camera service's world rotation to this object every frame, so it stays parallel to
 * the view instead of aiming at the camera's position. Without a service its rotation is left
 * alone.
 */
#include "game/run/look_at_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

void LookAtCamera::Awake() {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        cameraService = provider->GetCameraService();
    }
}

void LookAtCamera::Update() {
    if (CameraService* service = cameraService.Get()) {
        GetTransform().SetRotation(service->GetTransform().Rotation());
    }
}

}  // namespace game
