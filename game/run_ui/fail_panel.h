#pragma once

#include "engine/core/object.h"
#include "game/run_ui/result_panel_base.h"

namespace game {

// The result panel after the hero has died; it lists everything earned until the death.
class FailPanel : public ResultPanelBase {
public:
    ONETHUMB_COMPONENT(FailPanel)

    // Tuning data.
    engine::Ref<engine::Image> defeatHeader;

protected:
    const engine::Ref<engine::Image>& Header() const override { return defeatHeader; }
};

}  // namespace game
