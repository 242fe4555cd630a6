/*
 * Adds a number to the base health bar: each update sets the fill through the base class, then
 * writes the current health into a label.
 */
#include "game/hero/char_h_bar.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/hero/whole_number_text.h"

namespace game {

void CharHBar::UpdateBar(float maxHealth, float currentHealth) {
    HealthBarBase::UpdateBar(maxHealth, currentHealth);
    engine::Label* label = healtCount.Get();
    // The fill is already set by now, so a bar without the label loses just its number.
    if (label == nullptr) {
        GetLog().Warning("Hero health bar '" + GetGameObject().Name() +
                         "' has no healtCount label");
        return;
    }
    label->text = WholeNumberText(currentHealth);
}

void CharHBar::Describe(nlohmann::json& out) const {
    HealthBarBase::Describe(out);
    const engine::Label* label = healtCount.Get();
    out["healtCount"] = label != nullptr ? label->text : "";
}

}  // namespace game
