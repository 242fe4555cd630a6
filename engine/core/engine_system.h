#pragma once

namespace engine {

// A per-engine service that the frame loop drives (physics world, tweens, animators, UI).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems run in ascending order within each phase.
    virtual int Order() const { return 0; }
    // After the components' physics steps, once per fixed step.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Delivers queued pointer input, before the frame updates.
    virtual void PointerPhase() {}
    // After routines resume: tweens, delayed calls and animators advance by scaled time.
    virtual void Advance(float /*deltaTime*/) {}
    // After the late updates and the frame's destructions.
    virtual void EndOfFrame() {}
};

}  // namespace engine
