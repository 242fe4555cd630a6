#include "game/hero/hero_hit_feedback.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/shape_renderer.h"
#include "engine/ui/image.h"
#include "game/hero/tolmi_char.h"
#include "tests/game/hero/hero_fixture.h"

namespace {

using herotest::HeroScene;

struct Feel {
    game::HeroHitFeedback* feedback = nullptr;
    engine::ShapeRenderer* body = nullptr;
    engine::Image* vignette = nullptr;
};

// The hero of the fixture with the feedback wired as the content wires it: a flashing body,
// a shake, and a vignette on a screen picture.
Feel AddFeel(HeroScene& s) {
    Feel f;
    engine::Engine& e = s.E();
    engine::GameObject* look = e.CreateObject("Look", &s.heroObject->GetTransform());
    f.body = look->AddComponent<engine::ShapeRenderer>();
    f.body->color = engine::Color(0.2f, 0.6f, 0.9f, 1.0f);
    f.vignette = e.CreateObject("Vignette")->AddComponent<engine::Image>();
    f.feedback = s.heroObject->AddComponent<game::HeroHitFeedback>();
    f.feedback->flashShapes[0] = f.body;
    auto* shake = e.CreateObject("Shake")->AddComponent<engine::FeedbackPlayer>();
    shake->feedbacks = {engine::CameraShake{.amplitude = 0.2f, .duration = 0.2f}};
    f.feedback->hitShake = shake;
    f.feedback->vignette = f.vignette;
    s.hero->hitFeedback = f.feedback;
    s.Run(1);
    return f;
}

TEST(HeroHitFeedback, AHitFlashesTheHeroRedForAMomentAndItsColourComesBack) {
    HeroScene s;
    Feel f = AddFeel(s);
    const engine::Color rest = f.body->color;
    s.hero->GetDamage(5.0f);
    EXPECT_TRUE(f.feedback->IsFlashing());
    EXPECT_EQ(f.body->color, f.feedback->flashColor);
    // A second hit inside the flash keeps it going and still ends on the hero's own colour.
    s.Run(4);
    s.hero->GetDamage(5.0f);
    s.RunSeconds(0.3f);
    EXPECT_FALSE(f.feedback->IsFlashing());
    EXPECT_EQ(f.body->color, rest);
}

TEST(HeroHitFeedback, TheVignetteShowsOnlyBelowAQuarterOfTheHealth) {
    HeroScene s;  // 100 health
    Feel f = AddFeel(s);
    EXPECT_EQ(f.vignette->color.a, 0.0f);
    s.hero->GetDamage(74.0f);  // 26 left
    s.Run(2);
    EXPECT_FALSE(f.feedback->IsLowHealth());
    EXPECT_EQ(f.vignette->color.a, 0.0f);
    s.hero->GetDamage(2.0f);  // 24 left
    s.Run(2);
    EXPECT_TRUE(f.feedback->IsLowHealth());
    EXPECT_GT(f.vignette->color.a, 0.3f);
    // A heal back above the quarter clears it.
    s.hero->SetCharCurrentHealth(60.0f);
    s.Run(2);
    EXPECT_EQ(f.vignette->color.a, 0.0f);
}

// Paused right after a hit, the flash still ends: it runs on unscaled time.
TEST(HeroHitFeedback, APauseDoesNotLeaveTheHeroRed) {
    HeroScene s;
    Feel f = AddFeel(s);
    s.hero->GetDamage(5.0f);
    s.E().GetTime().timeScale = 0.0f;
    s.RunSeconds(0.3f);
    EXPECT_FALSE(f.feedback->IsFlashing());
}

}  // namespace
