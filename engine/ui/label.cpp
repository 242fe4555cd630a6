/*
 * Holds the string and style of a text element, works out the colour it is shown with and reports
 * its settings as JSON. The string starts out as one taken from SpareStrings and is handed back
 * there when the label is destroyed.
 */
#include "engine/ui/label.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/spare_strings.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

const char* AlignmentName(Label::Alignment a) {
    switch (a) {
        case Label::Alignment::UpperLeft:
            return "UpperLeft";
        case Label::Alignment::UpperCenter:
            return "UpperCenter";
        case Label::Alignment::UpperRight:
            return "UpperRight";
        case Label::Alignment::MiddleLeft:
            return "MiddleLeft";
        case Label::Alignment::MiddleCenter:
            return "MiddleCenter";
        case Label::Alignment::MiddleRight:
            return "MiddleRight";
        case Label::Alignment::LowerLeft:
            return "LowerLeft";
        case Label::Alignment::LowerCenter:
            return "LowerCenter";
        case Label::Alignment::LowerRight:
            return "LowerRight";
    }
    // A value outside the enum also gets a name, so the result is never null.
    return "MiddleCenter";
}

}  // namespace

Label::Label() : text(SpareStrings::Take()) {}

Label::~Label() {
    // Moving lets the string's storage be taken over without a copy; the label is going away, so
    // its text is not needed again.
    SpareStrings::Keep(std::move(text));
}

Color Label::DisplayColor() const {
    Color c = color;
    // The groups' alpha goes into a copy, so color keeps its own value: 0.8 under a group at 0.5
    // is shown at 0.4.
    c.a *= CanvasGroup::CombinedAlpha(GetGameObject());
    return c;
}

void Label::Describe(nlohmann::json& out) const {
    out["text"] = text;
    out["fontSize"] = fontSize;
    out["color"] = color;
    out["alignment"] = AlignmentName(alignment);
    out["bold"] = bold;
}

}  // namespace engine
