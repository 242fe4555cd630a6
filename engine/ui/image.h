#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/raycast_target.h"

namespace engine {

// A picture filling its element's rectangle, optionally only partly (bars, cooldowns).
class Image : public Component, public RaycastTarget {
public:
    ONETHUMB_COMPONENT(Image)

    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;  // sprite name; empty draws a plain rectangle in `color`
    Color color;
    float fillAmount = 1.0f;  // share shown, 0..1; ignored with FillMethod::None
    FillMethod fillMethod = FillMethod::None;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    bool preserveAspect = false;
    bool raycastTarget = true;
    // Multiplier driven by a Button's colour transition; 1 otherwise.
    Color tint;

    // `fillAmount` clamped to 0..1.
    float FillFraction() const;
    // What the front end draws: colour times tint times the groups' alpha.
    Color DisplayColor() const;

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
