#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/reward.h"

namespace game {

class UIManager;

// A panel of the level scene, registered with the UI manager under its name.
class PanelBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(PanelBase)

    // Subclasses run this first in their own creation steps.
    void Awake() override;
    virtual void ShowPanel(const Reward& rewardGained);
    virtual void HidePanel();

    // Scene data: the tag the panel registers under ("ingamepanel", "failpanel", ...).
    std::string panelName;

    void Describe(nlohmann::json& out) const override;

protected:
    engine::Ref<UIManager> uIManager;
};

}  // namespace game
