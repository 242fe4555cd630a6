#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/raycast_target.h"

namespace engine {

// A line or block of text laid out inside its element's rectangle.
class Label : public Component, public RaycastTarget {
public:
    ONETHUMB_COMPONENT(Label)
    // The text's buffer is one a gone label or object left, when there is one.
    Label();
    ~Label() override;

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    float fontSize = 36.0f;  // canvas units
    Color color{0.196f, 0.196f, 0.196f, 1.0f};
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    // Draws the text smaller when it would spill out of the rectangle at `fontSize`.
    bool shrinkToFit = false;
    // Off by default: texts rarely catch touches, and one spilling over a neighbour would
    // take them from it.
    bool raycastTarget = false;

    // Colour times the groups' alpha.
    Color DisplayColor() const;

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
