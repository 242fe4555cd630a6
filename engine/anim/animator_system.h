#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Animator;
class Engine;
class GameObject;

// Advances every enabled animator on an active object, once per frame after the routines and
// the tweens, by scaled time. Animators join while enabled; one enabled during the advance
// starts with the next frame.
class AnimatorSystem final : public EngineSystem {
public:
    static constexpr int kOrder = 200;  // after Tweens

    explicit AnimatorSystem(Engine& engine) : engine_(engine) { animators_.reserve(64); }

    int Order() const override { return kOrder; }
    void Advance(float deltaTime) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int Count() const;

    // A clip event nobody answered: one warning per function name for the whole engine.
    void ReportUnanswered(uint32_t functionHash, std::string_view function,
                          const GameObject& object);

private:
    Engine& engine_;
    std::vector<Animator*> animators_;
    std::vector<uint32_t> warned_;
    bool advancing_ = false;
    bool holes_ = false;
};

}  // namespace engine
