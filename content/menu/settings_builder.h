#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class SettingsMenuView;
}

namespace content {

// The settings screen: music, sound and notification toggles, the privacy page and back; with
// the developer flag, the test-material buttons beneath.
class SettingsBuilder {
public:
    static constexpr const char* kViewName = "SettingsMenuView";
    static constexpr const char* kMusicToggle = "MusicToggle";
    static constexpr const char* kSoundToggle = "SoundToggle";
    static constexpr const char* kNotificationsToggle = "NotificationsToggle";
    static constexpr const char* kPrivacyButton = "PrivacyButton";
    static constexpr const char* kBackButton = "SettingsBackButton";
    static constexpr const char* kChecked = "toggle_on";
    static constexpr const char* kNotChecked = "toggle_off";

    static game::SettingsMenuView* Build(engine::Engine& e, engine::GameObject& canvas,
                                         const std::string& privacyUrl, bool developerControls);
};

}  // namespace content
