/*
 * Builds the row of skill buttons from the drawn names and tears it down after a choice. Buttons
 * have to be in place before the panel is shown, because showing it without live ones closes it
 * again and returns the joystick.
 */
#include "game/skills/skill_panel.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/hero/joystick_handler.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_button.h"

namespace game {

void SkillPanel::SetupSkills(const std::vector<std::string>& names) {
    engine::Engine& engine = GetEngine();
    for (size_t k = 0; k < names.size(); ++k) {
        engine::GameObject* clone =
            engine.Instantiate(button, engine::Vec3(0.0f), engine::IdentityQuat(), &GetTransform());
        if (clone == nullptr) {
            return;
        }
        engine::Transform& t = clone->GetTransform();
        // Steps from one spacing left of the centre: buttons 0, 1 and 2 land at x = -300, 0 and
        // 300.
        t.SetLocalPosition(
            engine::Vec3(kButtonSpacing * static_cast<float>(k) - kButtonSpacing, 0.0f, 0.0f));
        t.SetLocalScale(engine::Vec3(1.0f));
        SkillButton* skillButton = clone->GetComponent<SkillButton>();
        if (skillButton == nullptr) {
            GetLog().Warning("The skill button template '" + button + "' has no SkillButton!!!!");
            continue;
        }
        skillButton->SetSkillName(names[k]);
    }
}

void SkillPanel::DestroyChilds() {
    engine::Engine& engine = GetEngine();
    for (engine::Transform* child : GetTransform().Children()) {
        if (auto* card = child->GetGameObject().GetComponent<SkillButton>()) {
            // Done before the destroy call, while the card still holds its strings, so the next
            // draw can use their room again.
            card->GiveBackTexts();
        }
        engine.Destroy(&child->GetGameObject());
    }
    GetGameObject().SetActive(false);
}

void SkillPanel::OnEnable() {
    if (LiveButtonCount() > 0) {
        return;
    }
    GetGameObject().SetActive(false);
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    JoystickHandler* joystick = provider != nullptr ? provider->GetJoystick() : nullptr;
    if (joystick != nullptr) {
        joystick->Enable();
        joystick->SetLevelSelection(false);
    }
}

// Destroyed children stay in the list until the frame ends, so those pending are left out; a panel
// cleared and shown again in one frame counts as empty.
int SkillPanel::LiveButtonCount() const {
    int count = 0;
    for (const engine::Transform* child : GetTransform().Children()) {
        count += child->GetGameObject().IsDestroyPending() ? 0 : 1;
    }
    return count;
}

void SkillPanel::Describe(nlohmann::json& out) const {
    out["panelName"] = panelName;
    out["button"] = button;
    out["buttons"] = LiveButtonCount();
}

}  // namespace game
