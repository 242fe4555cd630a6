#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The visible side of a gate's "Open" bool: the bars sink into the floor while it is set and
// rise again when it is cleared, and the glow of the passage shows while they are down.
class GateBars : public engine::Component {
public:
    ONETHUMB_COMPONENT(GateBars)

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> bars;
    engine::Ref<engine::GameObject> glow;
    float closedY = 0.0f;  // local height of the bars, units
    float openY = -2.0f;
    float speed = 5.0f;  // units per second of game time

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool IsOpen() const;
};

}  // namespace game
