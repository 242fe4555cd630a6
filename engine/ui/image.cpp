/*
 * Works out the fill share and colour an image is shown with and reports its settings as JSON.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

const char* FillMethodName(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::None:
            return "None";
        case Image::FillMethod::Horizontal:
            return "Horizontal";
        case Image::FillMethod::Vertical:
            return "Vertical";
        case Image::FillMethod::Radial360:
            return "Radial360";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "None";
}

}  // namespace

float Image::FillFraction() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

Color Image::DisplayColor() const {
    // Channels multiply, alpha included: a color alpha of 0.8, a tint alpha of 0.5 and one group
    // at 0.5 give 0.2.
    Color c(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
    c.a *= CanvasGroup::CombinedAlpha(GetGameObject());
    return c;
}

void Image::Describe(nlohmann::json& out) const {
    out["sprite"] = sprite;
    // The image's own color, without tint or groups, so it can differ from DisplayColor.
    out["color"] = color;
    out["fillAmount"] = fillAmount;
    out["fillMethod"] = FillMethodName(fillMethod);
    out["fillOrigin"] = fillOrigin;
    out["raycastTarget"] = raycastTarget;
}

}  // namespace engine
