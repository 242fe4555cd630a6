#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Drives the level camera: once started on a target it glides along z to keep the offset it
// had to the target at the start, within fixed z limits; x and y are left alone.
class CameraService : public engine::Component {
public:
    ONETHUMB_COMPONENT(CameraService)

    // Camera position minus target position, taken by StartFollow; the hero's room change
    // places the camera with it.
    engine::Vec3 offset{0.0f};
    // Tuning data: the lowest and highest z the follow may give the camera.
    float minZPoint = 0.0f;
    float maxZPoint = 0.0f;

    // The camera component of this object, looked up on first read and kept.
    engine::Camera* cam();
    void SetCam(engine::Camera* camera);

    void StartFollow(engine::GameObject* obj);
    void StopFollow();
    float GetLerpTime() const { return lerpTime; }
    void SetLerpTime(float _lerpTime) { lerpTime = _lerpTime; }

    // One follow step.
    void FollowTarget();

    void LateUpdate() override;
    void Describe(nlohmann::json& out) const override;

    // Kept for the scene data; nothing reads it.
    engine::Vec3 velocity{0.0f};

private:
    engine::Ref<engine::Camera> _cam;
    bool followStarted = false;
    // Fraction of the remaining way covered per second of scaled time.
    float lerpTime = 3.0f;
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
