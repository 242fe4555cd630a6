#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class CameraService;

// A health bar that floats above its body in the world, tilted towards the camera.
class HealthBarBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(HealthBarBase)

    // The body the bar follows.
    engine::Ref<engine::GameObject> parent;
    engine::Ref<CameraService> cameraService;
    // Tuning data of the template: the filled image.
    engine::Ref<engine::Image> barFiller;
    // Height of the bar above the body's origin.
    float heightOffset = 0.0f;

    void Setup(engine::GameObject* parentObject, float offset);
    virtual void UpdateBar(float maxHealth, float currentHealth);
    // Removes the bar with its scene object; the body calls this at its death.
    void Destroy();

    void Update() override;
    void Describe(nlohmann::json& out) const override;

protected:
    void UpdatePosition();
};

}  // namespace game
