#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/menu_ui/view.h"

namespace engine {
class Button;
}

namespace game {

// The settings: music, sound and notification toggles, the privacy page and back. A toggle is
// on while its image shows `_checked` and off while it shows `_notChecked`. Music and sound
// switch the audio manager's groups; every toggle is kept in the stored preferences, and its
// picture is taken from there when the menu opens.
class SettingsMenuView : public View {
public:
    ONETHUMB_COMPONENT(SettingsMenuView)

    static constexpr const char* kNotificationsOffKey = "NotificationsOff";

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _musicButton;
    engine::Ref<engine::Button> _soundButton;
    engine::Ref<engine::Button> _notificationsButton;
    engine::Ref<engine::Button> _privacyButton;
    std::string _checked;
    std::string _notChecked;
    // Scene data: the privacy-policy page.
    std::string privacyUrl;

    void Initialize() override;
    // Flips the toggle's picture; a picture that is neither sprite is left alone. Gives whether
    // it flipped.
    bool Check(engine::Button& button);
    // Whether the toggle's picture shows `_checked`.
    bool IsChecked(const engine::Button& button) const;
    static bool NotificationsOff(engine::Engine& engine);

    void Describe(nlohmann::json& out) const override;

private:
    void ShowStoredState();
    void SetPicture(const engine::Ref<engine::Button>& button, bool on);
};

}  // namespace game
