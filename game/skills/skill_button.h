#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SkillManager;

// One drawn skill on the choice panel: its picture on the button's own image, its name on
// the `text` child. A click applies the skill, clears the panel and gives the joystick back.
class SkillButton : public engine::Component {
public:
    ONETHUMB_COMPONENT(SkillButton)

    // Tuning data: the child holding the name label.
    engine::Ref<engine::GameObject> text;
    // Tuning data, optional: the child whose label says what the skill does.
    engine::Ref<engine::GameObject> description;

    void SetSkillName(std::string_view name);
    // Hands the room of the card's texts back to the skill manager, as the card goes.
    void GiveBackTexts();
    const std::string& GetSkillName() const { return skillName; }

    void Describe(nlohmann::json& out) const override;

private:
    void SetText(std::string_view name);
    // Sets a label's text, in room from the skill manager (or a kept buffer) when the label
    // has too little.
    static void SetLabelText(SkillManager* skills, std::string& shown, std::string_view text);
    void SetImage(std::string_view name);
    void CallSkillFunction(std::string_view name);
    void Clicked(const std::string& name);

    std::string skillName;
    // The one click handler of this button, added at its first naming.
    engine::Event::Token clickToken = 0;
};

}  // namespace game
