#include "game/run_ui/panel_base.h"

#include <nlohmann/json.hpp>

#include "game/run/manager_provider.h"
#include "game/run_ui/ui_manager.h"

namespace game {

void PanelBase::Awake() {
    ManagerProvider* provider = ManagerProvider::Instance(GetLog());
    uIManager = provider != nullptr ? provider->GetUIM() : nullptr;
    if (UIManager* ui = uIManager.Get()) {
        ui->RegisterPanel(this);
    }
}

void PanelBase::ShowPanel(const Reward&) {}

void PanelBase::HidePanel() {}

void PanelBase::Describe(nlohmann::json& out) const {
    out["panelName"] = panelName;
}

}  // namespace game
