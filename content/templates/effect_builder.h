#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/particle_system.h"

namespace engine {
class GameObject;
}

namespace content {

// The particle effects of the content, each written as one list of settings. A setting left
// out keeps the particle system's own default, so a list names only what its effect is about.
class EffectBuilder {
public:
    // In the particle system's order, which designated initialisers must follow.
    struct Particles {
        std::optional<float> duration = std::nullopt;
        std::optional<bool> looping = std::nullopt;
        std::optional<bool> playOnAwake = std::nullopt;
        std::optional<float> startLifetime = std::nullopt;
        std::optional<float> startSpeed = std::nullopt;
        std::optional<float> startSize = std::nullopt;
        std::optional<engine::Color> startColor = std::nullopt;
        std::optional<bool> fadeOut = std::nullopt;
        std::optional<int> burstCount = std::nullopt;
        std::optional<float> rateOverTime = std::nullopt;
        std::optional<float> gravityModifier = std::nullopt;
        std::optional<engine::EmitShape> shape = std::nullopt;
        std::optional<float> shapeAngle = std::nullopt;
        std::optional<float> shapeRadius = std::nullopt;
        std::optional<int> maxParticles = std::nullopt;
        std::optional<engine::StopAction> stopAction = std::nullopt;
    };

    // A single burst that plays at once, with room for exactly its sparks.
    struct Burst {
        float startLifetime;
        float startSpeed;
        float startSize;
        engine::Color startColor;
        int count;
        float gravityModifier;
        float shapeRadius;
    };

    static engine::ParticleSystem* AddParticles(engine::GameObject& object,
                                                const Particles& settings);
    // For effects cloned at every event and owned by nobody: the object removes itself once
    // the burst is over.
    static engine::ParticleSystem* AddSelfRemovingBurst(engine::GameObject& object,
                                                        const Burst& burst);
    // An empty child for emitters whose cone points up: forward (+z) turned onto +y.
    static engine::GameObject* UpwardEmitter(engine::GameObject& parent, std::string name,
                                             const engine::Vec3& localPosition);
};

}  // namespace content
