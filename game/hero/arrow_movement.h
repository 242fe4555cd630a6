#pragma once

#include "engine/core/component.h"
#include "engine/fx/ease.h"

namespace game {

// Bobs its object up and down for ever (the aim marker over a target).
class ArrowMovement : public engine::Component {
public:
    ONETHUMB_COMPONENT(ArrowMovement)

    static constexpr float kBobHeight = 0.7f;   // units above the resting height
    static constexpr float kBobSeconds = 0.5f;  // one way, seconds of game time

    // The easing comes with the component: the bob starts in the creation step.
    explicit ArrowMovement(engine::Ease easing = engine::Ease::InOutSine) : type(easing) {}

    // Tuning data.
    engine::Ease type;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
