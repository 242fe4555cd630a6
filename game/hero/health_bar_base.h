#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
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

private:
    // What the latest placing read and wrote. While the body, the camera and the offset read
    // the same bits and nothing has moved the bar since, placing again would write the very
    // values it holds, so those are written back without working them out anew.
    struct Placed {
        bool valid = false;
        bool hadBody = false;
        bool hadCamera = false;
        bool turned = false;  // the look-at was far enough to turn the bar
        float heightOffset = 0.0f;
        engine::Vec3 body{0.0f};
        engine::Vec3 camera{0.0f};
        engine::Vec3 localPosition{0.0f};
        engine::Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        uint64_t at = 0;  // transform clock right after the writes
    };
    Placed placed_;
};

}  // namespace game
