/*
 * Links each panel to the UI manager at creation and registers it there under its tag; showing and
 * hiding do nothing until a subclass overrides them.
 */
#include "game/run_ui/panel_base.h"

#include <nlohmann/json.hpp>

#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"

namespace game {

void PanelBase::Awake() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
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
