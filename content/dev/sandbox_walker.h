#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Joystick;
}

namespace content {

// Walks the sandbox's capsule: with the joystick held it follows the stick, otherwise it
// strolls a figure of eight so a still screenshot still shows motion.
class SandboxWalker : public engine::Component {
public:
    ONETHUMB_COMPONENT(SandboxWalker)

    float speed = 3.0f;  // units per second
    engine::Vec2 strollCenter{-1.4f, 1.6f};
    engine::Vec2 strollRadius{1.3f, 0.8f};
    engine::Vec2 yardHalfSize{3.5f, 4.5f};

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Ref<engine::Joystick> joystick_;
    float strollPhase_ = 0.0f;
};

}  // namespace content
