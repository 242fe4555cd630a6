#pragma once

#include <array>
#include <cstddef>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class FeedbackPlayer;
class Image;
class ShapeRenderer;
}  // namespace engine

namespace game {

class CharBase;

// What the player feels when the hero is hit: the hero's body flashes red, the camera gives a
// short shake, and below a quarter of its health a red vignette pulses at the screen's edges.
// It only shows: nothing of the game's state or draws depends on it, and it runs on unscaled
// time, so a pause right after a hit does not leave the hero red.
class HeroHitFeedback : public engine::Component {
public:
    ONETHUMB_COMPONENT(HeroHitFeedback)

    static constexpr size_t kMaxFlashShapes = 6;
    static constexpr float kLowHealthShare = 0.25f;

    // Tuning data: the shapes that flash; absent ones are skipped.
    std::array<engine::Ref<engine::ShapeRenderer>, kMaxFlashShapes> flashShapes;
    engine::Color flashColor{1.0f, 0.18f, 0.16f, 1.0f};
    float flashSeconds = 0.14f;  // unscaled seconds
    // Optional tuning data: played at every hit (a camera shake).
    engine::Ref<engine::FeedbackPlayer> hitShake;
    // Optional scene data: the full-screen vignette picture; its alpha is driven here.
    engine::Ref<engine::Image> vignette;
    float vignetteAlpha = 0.75f;  // at the height of a pulse
    float pulsePerSecond = 1.6f;

    // The hero took a hit.
    void Hit();
    bool IsFlashing() const { return flashLeft > 0.0f; }
    bool IsLowHealth() const { return lowHealth; }

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    void Tint(bool red);

    engine::Ref<CharBase> body;
    std::array<engine::Color, kMaxFlashShapes> restColors{};
    float flashLeft = 0.0f;
    float pulse = 0.0f;
    bool lowHealth = false;
};

}  // namespace game
