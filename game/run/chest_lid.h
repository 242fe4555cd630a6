#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The visible side of the chest's "OpenChest" trigger: once the chest's animator has left
// its closed state, the lid swings open, the treasure shows and a burst of coins plays.
class ChestLid : public engine::Component {
public:
    ONETHUMB_COMPONENT(ChestLid)

    engine::Ref<engine::Animator> animator;
    // Hinged at its back edge: turning it about x lifts the front.
    engine::Ref<engine::GameObject> lid;
    engine::Ref<engine::GameObject> treasure;
    engine::Ref<engine::ParticleSystem> burst;
    float openAngle = 105.0f;  // degrees about x
    float speed = 220.0f;      // degrees per second of game time

    bool IsOpened() const { return opened; }

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool opened = false;
    float angle = 0.0f;
};

}  // namespace game
