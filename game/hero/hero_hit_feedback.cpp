/*
 * Drives two screen effects for the hero: a short colour flash on a hit and a pulsing vignette at
 * low health. Hit starts the flash and the shake, and Update counts flashLeft down and restores
 * the colours that Start recorded. The vignette needs no call, since Update reads the hero's
 * health itself.
 */
#include "game/hero/hero_hit_feedback.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/image.h"
#include "game/hero/char_base.h"

namespace game {

// The resting colours must be read before the first flash, or Tint(false) would bring back the
// wrong ones.
void HeroHitFeedback::Start() {
    body = GetGameObject().GetComponent<CharBase>();
    for (size_t i = 0; i < flashShapes.size(); ++i) {
        if (const engine::ShapeRenderer* shape = flashShapes[i].Get()) {
            restColors[i] = shape->GetMaterialColor();
        }
    }
    if (engine::Image* picture = vignette.Get()) {
        picture->color.a = 0.0f;
    }
}

void HeroHitFeedback::Hit() {
    // A hit during a flash just restarts the countdown, as the shapes are already tinted.
    if (flashLeft <= 0.0f) {
        Tint(true);
    }
    flashLeft = flashSeconds;
    if (engine::FeedbackPlayer* shake = hitShake.Get()) {
        shake->PlayFeedbacks();
    }
}

void HeroHitFeedback::Tint(bool red) {
    for (size_t i = 0; i < flashShapes.size(); ++i) {
        if (engine::ShapeRenderer* shape = flashShapes[i].Get()) {
            shape->SetMaterialColor(red ? flashColor : restColors[i]);
        }
    }
}

void HeroHitFeedback::Update() {
    const float dt = GetEngine().GetTime().unscaledDeltaTime;
    if (flashLeft > 0.0f) {
        flashLeft -= dt;
        if (flashLeft <= 0.0f) {
            flashLeft = 0.0f;
            Tint(false);
        }
    }
    const CharBase* hero = body.Get();
    const float max = hero != nullptr ? hero->charStats.maxHealth : 0.0f;
    const float health = hero != nullptr ? hero->charStats.currentHealth : 0.0f;
    // Both ends are strict: of 100 health, 24 is low but 25 is not, and 0 turns the warning off.
    // Without a hero both values are 0, which also reads as not low.
    lowHealth = max > 0.0f && health > 0.0f && health < kLowHealthShare * max;
    engine::Image* picture = vignette.Get();
    if (picture == nullptr) {
        return;
    }
    if (!lowHealth) {
        picture->color.a = 0.0f;
        pulse = 0.0f;
        return;
    }
    // Never quite gone between beats, so the warning stays on screen.
    pulse = std::fmod(pulse + dt * pulsePerSecond, 1.0f);
    // The beat runs from 1 down to 0 and back, starting at its height. With vignetteAlpha at 0.75
    // the alpha swings between 0.75 and 0.4125.
    const float beat = 0.5f + 0.5f * std::cos(pulse * 6.2831853f);
    picture->color.a = vignetteAlpha * (0.55f + 0.45f * beat);
}

void HeroHitFeedback::Describe(nlohmann::json& out) const {
    out["flashing"] = IsFlashing();
    out["lowHealth"] = lowHealth;
}

}  // namespace game
