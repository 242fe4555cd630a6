#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CameraService;

// Turns its object to face the same way as the level camera, so flat world-space labels
// read straight on.
class LookAtCamera : public engine::Component {
public:
    ONETHUMB_COMPONENT(LookAtCamera)

    engine::Ref<CameraService> cameraService;

    void Awake() override;
    void Update() override;
};

}  // namespace game
