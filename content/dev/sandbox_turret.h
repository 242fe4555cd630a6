#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
}

namespace content {

// Keeps the turret's laser line on the walking capsule.
class SandboxTurret : public engine::Component {
public:
    ONETHUMB_COMPONENT(SandboxTurret)

    engine::Ref<engine::GameObject> target;
    float muzzleHeight = 0.4f;  // above the turret's origin
    float aimHeight = 0.2f;     // above the target's origin

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::LineRenderer> line_;
};

}  // namespace content
