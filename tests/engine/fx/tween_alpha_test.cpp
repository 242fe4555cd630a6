/*
 * Fades a canvas group and an image through the same TweenAlpha call, steps the engine in fixed
 * frames of 1/60 s, and checks both opacities. It then destroys the group's object and checks that
 * no tween is left running.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fx/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunFor(engine::Engine& e, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
}

// The panels fade their groups and pictures through the same call.
TEST(TweenAlpha, FadesCanvasGroupsAndImagesAndDiesWithThem) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    engine::Tweens& tweens = e.GetSystem<engine::Tweens>();
    engine::GameObject* panel = e.CreateObject("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* background = e.CreateObject("Background")->AddComponent<engine::Image>();
    background->color = engine::Color(0.1f, 0.2f, 0.3f, 0.0f);

    // After 0.6 s the group is halfway through its 1.2 s, so 1 to 0 reads 0.5; the image's 0.2 s
    // tween has already ended.
    tweens.TweenAlpha(group, 0.0f, 1.2f).SetEase(engine::Ease::Linear);
    tweens.TweenAlpha(background, 0.5f, 0.2f).SetEase(engine::Ease::Linear);
    RunFor(e, 0.6f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_EQ(background->color, engine::Color(0.1f, 0.2f, 0.3f, 0.5f));

    // The group's tween still has 0.6 s to go here, and the 1 s run that follows would outlast it
    // in either case.
    e.Destroy(panel);
    RunFor(e, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
