#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves of the tweens: f(0) = 0, f(1) = 1; the Back curves overshoot.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// `t` is clamped to 0..1.
float EvaluateEase(Ease ease, float t);
// Names as spelled in the enum, for tuning data ("OutQuad").
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
