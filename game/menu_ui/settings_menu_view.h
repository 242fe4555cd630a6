#pragma once

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
}

namespace game {

// The settings. For now a screen with a back button; the toggles and the privacy page come later.
class SettingsMenuView : public View {
public:
    ONETHUMB_COMPONENT(SettingsMenuView)

    engine::Ref<engine::Button> _backButton;

    void Initialize() override;
};

}  // namespace game
