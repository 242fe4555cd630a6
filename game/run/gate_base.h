#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// A room's exit. Opened when the room is cleared; the hero walking in is faded, moved into the
// next room and the gate closes behind it. A FinalGate on the same object ends the run instead.
class GateBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(GateBase)

    // Passage timing, seconds of game time: fade in, then the hero moves, then the fade holds.
    static constexpr float kFadeBeforeMove = 0.2f;
    static constexpr float kFadeAfterMove = 0.5f;
    // The camera's follow rate while the hero jumps, so the camera lands at once.
    static constexpr float kSnapLerpTime = 100.0f;

    // Template data: the animator with the bool "Open", and the effect played on opening.
    engine::Ref<engine::Animator> gateAnimator;
    engine::Ref<engine::ParticleSystem> gateParticle;
    // Raised once the hero has been moved through; the room binds its Exit to it.
    engine::Event OnExit;
    // The hero's position when the gate was created.
    engine::Vec3 firstCharPosition{0.0f};

    virtual void OpenGate();
    virtual void CloseGate();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine EndRoom(engine::Ref<engine::GameObject> other);
};

}  // namespace game
