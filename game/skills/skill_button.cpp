/*
 * Turns a button into a card for one skill and applies that skill when it is clicked. SetSkillName
 * stores the name, fills in picture and texts from the skill manager, and makes sure a click
 * handler is attached. A click runs the upgrade, clears the panel the card sits on and gives the
 * joystick back. Label texts reuse string buffers lent by the skill manager or the spare strings,
 * and GiveBackTexts returns them.
 */
#include "game/skills/skill_button.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/spare_strings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/joystick_handler.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace game {

void SkillButton::SetSkillName(std::string_view name) {
    // The click handler reads this field, so it has to change along with the picture and the
    // texts.
    skillName = name;
    SetImage(name);
    SetText(name);
    CallSkillFunction(name);
}

void SkillButton::SetImage(std::string_view name) {
    auto* image = GetGameObject().GetComponent<engine::Image>();
    if (image == nullptr) {
        GetLog().Warning("The skill button has no image!!!!");
        return;
    }
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    // Without a skill manager the image keeps the sprite it had, which on a reused card is the
    // previous skill's.
    if (SkillManager* skills = provider != nullptr ? provider->GetSkillManager() : nullptr) {
        image->sprite = skills->GetUpgradeImage(name);
    }
}

void SkillButton::SetText(std::string_view name) {
    engine::GameObject* holder = text.Get();
    auto* label = holder != nullptr ? holder->GetComponent<engine::Label>() : nullptr;
    if (label == nullptr) {
        GetLog().Warning("The skill button has no text label!!!!");
        return;
    }
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    SkillManager* skills = provider != nullptr ? provider->GetSkillManager() : nullptr;
    SetLabelText(skills, label->text, name);
    engine::GameObject* line = description.Get();
    auto* what = line != nullptr ? line->GetComponent<engine::Label>() : nullptr;
    if (what == nullptr) {
        return;
    }
    // Copied straight from the skill list, with no temporary text on the way.
    if (skills != nullptr) {
        SetLabelText(skills, what->text, skills->GetUpgradeDescription(name));
    } else {
        // A card reused without a skill manager must not go on showing the previous skill's
        // description.
        what->text.clear();
    }
}

// Tries the cheapest source of room first: the label's own buffer, then a string from the skill
// manager, then one from the spare strings. A label with capacity 30 takes a 20-character text in
// place and touches neither store.
void SkillButton::SetLabelText(SkillManager* skills, std::string& shown, std::string_view text) {
    if (shown.capacity() >= text.size()) {
        shown = text;
        return;
    }
    std::string room = skills != nullptr ? skills->TakeCardText() : std::string();
    if (room.capacity() >= text.size()) {
        room.assign(text);
    } else {
        if (skills != nullptr) {
            // The borrowed string is too short for this text, so it goes back before a longer one
            // is fetched.
            skills->GiveBackCardText(room);
        }
        room = engine::SpareStrings::Make(text);
    }
    // After the swap the label owns the new text and `room` holds the label's old buffer.
    shown.swap(room);
    // What the label held serves another text.
    engine::SpareStrings::Keep(std::move(room));
}

// Hands the strings of both labels to the skill manager, where SetLabelText can take them for
// other cards. A missing label is skipped.
void SkillButton::GiveBackTexts() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    SkillManager* skills = provider != nullptr ? provider->GetSkillManager() : nullptr;
    if (skills == nullptr) {
        return;
    }
    for (engine::GameObject* holder : {text.Get(), description.Get()}) {
        if (auto* label = holder != nullptr ? holder->GetComponent<engine::Label>() : nullptr) {
            skills->GiveBackCardText(label->text);
        }
    }
}

void SkillButton::CallSkillFunction(std::string_view /*name*/) {
    auto* control = GetGameObject().GetComponent<engine::Button>();
    if (control == nullptr) {
        GetLog().Warning("The skill button has no button control!!!!");
        return;
    }
    // One handler per button for its whole life: it reads the name the button shows at the
    // click, so a card reused for another skill applies that one. The handler lives in the
    // button on this object, so it never outlives this component.
    if (clickToken == 0) {
        clickToken = control->onClick.Add([this] { Clicked(skillName); });
    }
}

// Applies the skill before clearing the panel, since the cards include this button and `name`
// refers to its own field. A missing skill manager or panel does not stop the later steps, so the
// joystick still comes back; only a missing locator ends the click at once.
void SkillButton::Clicked(const std::string& name) {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    if (provider == nullptr) {
        return;
    }
    if (SkillManager* skills = provider->GetSkillManager()) {
        skills->CallUpgradeFunction(name);
    }
    // The panel is looked for on the direct parent only, so a card nested any deeper would not
    // find it.
    engine::Transform* parent = GetTransform().Parent();
    SkillPanel* panel =
        parent != nullptr ? parent->GetGameObject().GetComponent<SkillPanel>() : nullptr;
    if (panel != nullptr) {
        panel->DestroyChilds();
    } else {
        GetLog().Warning("The skill button is not on a skill panel!!!!");
    }
    if (JoystickHandler* joystick = provider->GetJoystick()) {
        joystick->Enable();
        joystick->SetLevelSelection(false);
    }
}

void SkillButton::Describe(nlohmann::json& out) const {
    out["skillName"] = skillName;
}

}  // namespace game
