#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Tweens;
}  // namespace engine

namespace game {

// The fade-in of a result panel: a pause on the game scene, then the backdrop, the header
// and last the board, so the board is fully shown 3.9 s after the panel opened. All fades
// are linear and run on game time; they start from whatever opacity the scene gave.
class ResultPanelFades {
public:
    static constexpr float kFirstWait = 2.0f;
    static constexpr float kBackgroundAlpha = 0.5f;
    static constexpr float kBackgroundSeconds = 0.2f;
    static constexpr float kStepWait = 0.8f;
    static constexpr float kHeaderSeconds = 0.3f;
    static constexpr float kBoardSeconds = 0.3f;

    static engine::Routine Play(engine::Tweens& tweens, engine::Ref<engine::Image> background,
                                engine::Ref<engine::Image> header,
                                engine::Ref<engine::CanvasGroup> board);
};

}  // namespace game
