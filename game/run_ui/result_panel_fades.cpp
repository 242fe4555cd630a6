/*
 * Starts the three fades of a result panel on a fixed timetable, 2.0, 2.8 and 3.6 s after the
 * routine begins. The fades are not awaited: the waits alone space them, and each step outlasts
 * the fade before it. References are resolved after each wait, so a missing part is skipped
 * without shifting the rest.
 */
#include "game/run_ui/result_panel_fades.h"

#include "engine/fx/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

engine::Routine ResultPanelFades::Play(engine::Tweens& tweens,
                                       engine::Ref<engine::Image> background,
                                       engine::Ref<engine::Image> header,
                                       engine::Ref<engine::CanvasGroup> board) {
    co_await engine::WaitSeconds(kFirstWait);
    if (engine::Image* image = background.Get()) {
        tweens.TweenAlpha(image, kBackgroundAlpha, kBackgroundSeconds)
            .SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitSeconds(kStepWait);
    if (engine::Image* image = header.Get()) {
        tweens.TweenAlpha(image, 1.0f, kHeaderSeconds).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitSeconds(kStepWait);
    if (engine::CanvasGroup* group = board.Get()) {
        tweens.TweenAlpha(group, 1.0f, kBoardSeconds).SetEase(engine::Ease::Linear);
    }
}

}  // namespace game
