#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;
class Camera;
class FeedbackPlayer;
class LineRenderer;
class ParticleSystem;
class ShapeRenderer;

// Keeps the visual components of one engine in creation order and advances the moving ones
// (particles, feedback players, camera shakes) in the advance phase. The render extraction
// reads the same lists. Components join at their creation step and leave at destruction.
class EffectsSystem : public EngineSystem {
public:
    explicit EffectsSystem(Engine& engine);

    void Advance(float deltaTime) override;

    void Add(ShapeRenderer* c) { shapes_.push_back(c); }
    void Add(LineRenderer* c) { lines_.push_back(c); }
    void Add(ParticleSystem* c);
    void Add(Camera* c) { cameras_.push_back(c); }
    void Add(FeedbackPlayer* c);
    // Each shape is listed once (from its Awake): stop at it rather than scan the whole list,
    // which made tearing down a scene of thousands of shapes quadratic.
    void Remove(ShapeRenderer* c) {
        if (auto it = std::find(shapes_.begin(), shapes_.end(), c); it != shapes_.end()) {
            shapes_.erase(it);
        }
    }
    void Remove(LineRenderer* c) { std::erase(lines_, c); }
    void Remove(ParticleSystem* c) { std::erase(particleSystems_, c); }
    void Remove(Camera* c) { std::erase(cameras_, c); }
    void Remove(FeedbackPlayer* c);
    // A listed player tells when its first punch starts and its last one ends.
    void NoteFeedbackBusy(FeedbackPlayer& c, bool busy);

    const std::vector<ShapeRenderer*>& Shapes() const { return shapes_; }
    const std::vector<LineRenderer*>& Lines() const { return lines_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<FeedbackPlayer*>& FeedbackPlayers() const { return feedbackPlayers_; }

    // Haptic pulses asked for by feedback players. Headless they are only counted; a device
    // front end may poll the count and buzz.
    struct HapticPulse {
        float strength = 0.0f;  // 0..1
        float duration = 0.0f;  // seconds
        double unscaledTime = 0.0;
    };
    void Vibrate(float strength, float duration);
    int HapticCount() const { return hapticCount_; }
    const HapticPulse& LastHaptic() const { return lastHaptic_; }

private:
    Engine& engine_;
    std::vector<ShapeRenderer*> shapes_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
    std::vector<FeedbackPlayer*> feedbackPlayers_;
    // Listed players with a punch running; none means the players have nothing to advance.
    int busyFeedbackPlayers_ = 0;
    // Each particle system draws from its own generator seeded from this sequence, so effects
    // are repeatable without shifting the draws of the game's own generator.
    uint32_t nextParticleSeed_ = 1;
    int hapticCount_ = 0;
    HapticPulse lastHaptic_;
};

}  // namespace engine
