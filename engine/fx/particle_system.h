#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

// Where new particles start and which way they fly.
enum class EmitShape {
    Sphere,  // any direction
    Cone,    // within `shapeAngle` of the object's forward (+z)
};

// What the system does to its object once a non-looping play has finished.
enum class StopAction { None, Disable, Destroy };

enum class StopBehavior {
    StopEmitting,          // live particles run out their life
    StopEmittingAndClear,  // live particles vanish at once
};

// A simple particle effect: a burst at the start of each cycle plus an optional steady rate,
// straight flight under optional gravity, fixed lifetime, fading colour. Simulated in world
// space on scaled game time times `simulationSpeed`, by the engine's EffectsSystem.
//
// A play lasts `duration` + `startLifetime` seconds of simulation time; a non-looping system
// reports playing until then, so with `simulationSpeed` s it plays
// (duration + startLifetime) / s seconds of game time. A looping one plays until stopped.
class ParticleSystem : public Component {
public:
    ONETHUMB_COMPONENT(ParticleSystem)

    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;       // simulation seconds
        float lifetime = 1.0f;  // simulation seconds
        float size = 0.2f;
    };

    float duration = 1.0f;  // simulation seconds of one emission cycle
    bool looping = false;
    // Plays whenever the object becomes active, from the next advance, so fields set right
    // after AddComponent still count.
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;  // multiplies the game time the system sees
    float startLifetime = 1.0f;    // simulation seconds
    float startSpeed = 2.0f;       // units per simulation second
    float startSize = 0.2f;        // units
    Color startColor = Color::kWhite;
    bool fadeOut = true;           // alpha falls to 0 over a particle's life
    int burstCount = 10;           // particles at the start of each cycle
    float rateOverTime = 0.0f;     // particles per simulation second during a cycle
    float gravityModifier = 0.0f;  // multiples of 9.81 units/s² downwards
    EmitShape shape = EmitShape::Sphere;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 0.0f;  // units from the object's position where particles start
    int maxParticles = 64;     // capacity, reserved at creation and at Play
    StopAction stopAction = StopAction::None;
    // 0: the effects system hands out a seed; otherwise every play reseeds with it.
    uint32_t randomSeed = 0;

    // Starts a play from the beginning of its cycle; does nothing while already playing.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes all live particles; playing goes on.
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing or still holding live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    // Colour of a live particle now.
    Color ParticleColor(const Particle& p) const;
    // Simulation seconds since the current play started.
    float PlayTime() const { return playTime_; }

    // One step of `deltaTime` game seconds (scaled by `simulationSpeed` here). The effects
    // system calls it every frame for active systems.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    friend class EffectsSystem;

    void Seed(uint32_t seed) { random_.InitState(static_cast<int32_t>(seed)); }
    void Emit(int count);
    Vec3 DrawDirection();
    void Finish();

    // Pooled: effects come and go with the clones that carry them.
    std::vector<Particle, BlockAllocator<Particle>> particles_;
    Random random_;
    bool autoPlayPending_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
