#pragma once

#include <string>
#include <vector>

#include "game/run_ui/panel_base.h"

namespace game {

// The level-up choice: one skill button per drawn skill, side by side across the panel's
// centre. Every child of the panel is a skill button; a click clears them all.
class SkillPanel : public PanelBase {
public:
    ONETHUMB_COMPONENT(SkillPanel)

    // Distance between neighbouring buttons, in canvas units; the first sits one step left
    // of the centre.
    static constexpr float kButtonSpacing = 300.0f;

    // Tuning data: the skill button template.
    std::string button;

    // Adds one button per name beside any already there.
    void SetupSkills(const std::vector<std::string>& names);
    // Destroys every child at the end of the frame and hides the panel at once.
    void DestroyChilds();

    // A panel shown with nothing to pick (the draw found no skill left) would leave the
    // hero without a joystick; it closes at once and gives the joystick back instead.
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

private:
    int LiveButtonCount() const;
};

}  // namespace game
