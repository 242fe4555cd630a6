#pragma once

#include "engine/core/object.h"
#include "game/run_ui/result_panel_base.h"

namespace game {

// The result panel after the level is completed.
class SuccessPanel : public ResultPanelBase {
public:
    ONETHUMB_COMPONENT(SuccessPanel)

    // Tuning data.
    engine::Ref<engine::Image> victoryHeader;

protected:
    const engine::Ref<engine::Image>& Header() const override { return victoryHeader; }
};

}  // namespace game
