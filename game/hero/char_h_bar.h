#pragma once

#include "engine/core/object.h"
#include "game/hero/health_bar_base.h"

namespace engine {
class Label;
}

namespace game {

// The hero's bar: the fill plus the health as a whole number.
class CharHBar : public HealthBarBase {
public:
    ONETHUMB_COMPONENT(CharHBar)

    // Tuning data of the template: the label showing the hero's health.
    engine::Ref<engine::Label> healtCount;

    void UpdateBar(float maxHealth, float currentHealth) override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
