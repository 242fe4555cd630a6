/*
 * Simulates one particle effect from play to finish. Play opens a cycle with a burst; Advance then
 * ages and moves the live particles, emits what the rate and the cycle call for, and ends a
 * non-looping play through Finish. Emit takes directions from DrawDirection and enforces the
 * capacity. The flags playing_ and emitting_ are separate because a one-shot play stops emitting
 * at the end of its cycle but keeps playing for one more particle lifetime.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/effects_system.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
// Guards the cycle loop against a zero or negative duration.
constexpr float kMinDuration = 0.01f;
// Absorbs float rounding when summed steps land a hair short of the end of a cycle or play.
constexpr float kEpsilon = 1e-5f;

const char* StopActionName(StopAction a) {
    switch (a) {
        case StopAction::None:
            return "None";
        case StopAction::Disable:
            return "Disable";
        case StopAction::Destroy:
            return "Destroy";
    }
    return "None";
}

}  // namespace

// Particles left over from an earlier, stopped play are kept and count against the capacity of the
// new one.
void ParticleSystem::Play() {
    if (playing_ || !IsActiveAndEnabled()) {
        return;
    }
    autoPlayPending_ = false;
    if (randomSeed != 0) {
        Seed(randomSeed);
    }
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    playing_ = true;
    emitting_ = true;
    playTime_ = 0.0f;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(StopBehavior behavior) {
    autoPlayPending_ = false;
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        particles_.clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (!fadeOut || p.lifetime <= 0.0f) {
        return startColor;
    }
    return startColor.WithAlpha(startColor.a * std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::Advance(float deltaTime) {
    if (autoPlayPending_) {
        // The play starts now; this frame's time passed before it.
        Play();
        return;
    }
    const float dt = deltaTime * std::max(simulationSpeed, 0.0f);
    if (dt <= 0.0f) {
        return;
    }
    const float fall = -kGravity * gravityModifier * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter for drawing; swapping keeps removal cheap.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's fall already counts in the movement.
        p.velocity.y += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    // Checked after the loop above, so live particles still fly and expire once a play has been
    // stopped.
    if (!playing_) {
        return;
    }
    playTime_ += dt;
    const float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    // Splits the step at cycle ends so that a long one skips no burst: with duration 1, cycleTime_
    // 0.75 and dt 0.5, the first 0.25 closes the cycle, the burst fires, and the other 0.25 goes
    // to the next cycle.
    while (emitting_ && remaining > 0.0f) {
        const float step = std::min(remaining, cycle - cycleTime_);
        rateCarry_ += std::max(rateOverTime, 0.0f) * step;
        // Whole particles leave now and the fraction waits: at rate 10 with steps of 0.25, 2.5
        // gives 2 and carries 0.5, then 3.0 gives 3.
        const int due = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= cycle - kEpsilon) {
            if (looping) {
                cycleTime_ = 0.0f;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // Comes last in the step, as Finish may disable or destroy the object.
    if (!looping &&
        playTime_ >= std::max(duration, 0.0f) + std::max(startLifetime, 0.0f) - kEpsilon) {
        Finish();
    }
}

void ParticleSystem::Finish() {
    playing_ = false;
    emitting_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            GetEngine().Destroy(&GetGameObject());
            break;
    }
}

Vec3 ParticleSystem::DrawDirection() {
    const float phi = random_.Range(0.0f, kTwoPi);
    if (shape == EmitShape::Cone) {
        const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
        // Drawing the cosine rather than the angle spreads directions evenly over the cap instead
        // of crowding them round the axis. An angle of 0 gives straight ahead, 180 the full
        // sphere.
        const float cosTheta = random_.Range(cosMax, 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        return GetTransform().Rotation() * local;
    }
    const float z = random_.Range(-1.0f, 1.0f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

void ParticleSystem::Emit(int count) {
    // Room turns negative when maxParticles was lowered below the live count; nothing is emitted
    // then. With 64 allowed and 60 live, a burst of 10 yields 4 and the rest are lost.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        const Vec3 dir = DrawDirection();
        Particle p;
        p.position = origin + dir * (shapeRadius * random_.Value());
        p.velocity = dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Awake() {
    GetEngine().GetSystem<EffectsSystem>().Add(this);
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    autoPlayPending_ = playOnAwake;
}

void ParticleSystem::OnDisable() {
    Stop(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroy() {
    if (auto* fx = GetEngine().FindSystem<EffectsSystem>()) {
        fx->Remove(this);
    }
}

void ParticleSystem::Describe(nlohmann::json& out) const {
    out["playing"] = playing_;
    out["particleCount"] = ParticleCount();
    out["duration"] = duration;
    out["looping"] = looping;
    out["playOnAwake"] = playOnAwake;
    out["simulationSpeed"] = simulationSpeed;
    out["startLifetime"] = startLifetime;
    out["startSpeed"] = startSpeed;
    out["startSize"] = startSize;
    out["startColor"] = startColor;
    out["burstCount"] = burstCount;
    out["rateOverTime"] = rateOverTime;
    out["gravityModifier"] = gravityModifier;
    out["shape"] = shape == EmitShape::Cone ? "Cone" : "Sphere";
    out["maxParticles"] = maxParticles;
    out["stopAction"] = StopActionName(stopAction);
}

}  // namespace engine
