/*
 * Makes toggles of the settings buttons, with the picture on a button as its state: a press swaps
 * the picture, and the new picture decides what is stored. ShowStoredState goes the other way and
 * paints the pictures from the stored settings when Initialize ends. Storage holds "muted" or
 * "off", the opposite of a checked picture, so both directions negate. The handlers hold a
 * reference to the view and do nothing once it yields no view.
 */
#include "game/menu_ui/settings_menu_view.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/sound/sound_settings.h"

namespace game {

namespace {

// Null for a button without an image; Check and IsChecked then answer false, and SetPicture does
// nothing.
engine::Image* PictureOf(const engine::Button& button) {
    return button.GetGameObject().GetComponent<engine::Image>();
}

}  // namespace

void SettingsMenuView::Initialize() {
    engine::Ref<SettingsMenuView> self = this;
    if (engine::Button* back = _backButton.Get()) {
        back->onClick.Add([self] {
            SettingsMenuView* view = self.Get();
            MenuManagerProvider* provider =
                view != nullptr ? MenuManagerProvider::Instance(view->GetEngine()) : nullptr;
            if (ViewManager* views = provider != nullptr ? provider->GetViewManager() : nullptr) {
                views->ShowLast();
            }
        });
    }
    if (engine::Button* music = _musicButton.Get()) {
        music->onClick.Add([self] {
            SettingsMenuView* view = self.Get();
            engine::Button* button = view != nullptr ? view->_musicButton.Get() : nullptr;
            // The order matters: Check swaps the picture first, then IsChecked reads the new
            // state. A press on a checked button leaves it unchecked, so muted becomes true. If
            // Check swapped nothing, nothing is stored.
            if (button != nullptr && view->Check(*button)) {
                SoundSettings::SetMusicMuted(view->GetEngine(), !view->IsChecked(*button));
            }
        });
    }
    if (engine::Button* sound = _soundButton.Get()) {
        sound->onClick.Add([self] {
            SettingsMenuView* view = self.Get();
            engine::Button* button = view != nullptr ? view->_soundButton.Get() : nullptr;
            if (button != nullptr && view->Check(*button)) {
                SoundSettings::SetSoundsMuted(view->GetEngine(), !view->IsChecked(*button));
            }
        });
    }
    if (engine::Button* notifications = _notificationsButton.Get()) {
        notifications->onClick.Add([self] {
            SettingsMenuView* view = self.Get();
            engine::Button* button = view != nullptr ? view->_notificationsButton.Get() : nullptr;
            if (button != nullptr && view->Check(*button)) {
                engine::Preferences& prefs =
                    view->GetEngine().GetSystem<engine::StorageSystem>().Prefs();
                // Stored inverted, as a float: 0 while the box is checked, 1 when it is not.
                // NotificationsOff reads it back.
                prefs.SetFloat(kNotificationsOffKey, view->IsChecked(*button) ? 0.0f : 1.0f);
            }
        });
    }
    if (engine::Button* privacy = _privacyButton.Get()) {
        privacy->onClick.Add([self] {
            if (SettingsMenuView* view = self.Get()) {
                view->GetEngine().GetPlatform().OpenUrl(view->privacyUrl);
            }
        });
    }
    // Sets pictures only and runs no click handler, so showing the stored state writes nothing
    // back.
    ShowStoredState();
}

// Swaps the picture rather than just testing it, and returns whether it did. The early return
// matters: without it the second test would see the new picture and swap it straight back. A
// picture that is neither of the two is left alone.
bool SettingsMenuView::Check(engine::Button& button) {
    engine::Image* image = PictureOf(button);
    if (image == nullptr) {
        return false;
    }
    if (image->sprite == _checked) {
        image->sprite = _notChecked;
        return true;
    }
    if (image->sprite == _notChecked) {
        image->sprite = _checked;
        return true;
    }
    return false;
}

bool SettingsMenuView::IsChecked(const engine::Button& button) const {
    const engine::Image* image = PictureOf(button);
    return image != nullptr && image->sprite == _checked;
}

// A key that was never written counts as notifications on, so the toggle starts checked. Any
// stored value other than 0 means off.
bool SettingsMenuView::NotificationsOff(engine::Engine& engine) {
    std::optional<float> off =
        engine.GetSystem<engine::StorageSystem>().Prefs().GetFloat(kNotificationsOffKey);
    return off.has_value() && *off != 0.0f;
}

void SettingsMenuView::SetPicture(const engine::Ref<engine::Button>& button, bool on) {
    engine::Button* toggle = button.Get();
    engine::Image* image = toggle != nullptr ? PictureOf(*toggle) : nullptr;
    // Only a toggle showing one of the two pictures is a toggle.
    if (image != nullptr && (image->sprite == _checked || image->sprite == _notChecked)) {
        image->sprite = on ? _checked : _notChecked;
    }
}

void SettingsMenuView::ShowStoredState() {
    engine::Engine& engine = GetEngine();
    SetPicture(_musicButton, !SoundSettings::MusicMuted(engine));
    SetPicture(_soundButton, !SoundSettings::SoundsMuted(engine));
    SetPicture(_notificationsButton, !NotificationsOff(engine));
}

// A missing button is reported as false, the same as an unchecked one.
void SettingsMenuView::Describe(nlohmann::json& out) const {
    const engine::Button* music = _musicButton.Get();
    const engine::Button* sound = _soundButton.Get();
    const engine::Button* notifications = _notificationsButton.Get();
    out["music"] = music != nullptr && IsChecked(*music);
    out["sound"] = sound != nullptr && IsChecked(*sound);
    out["notifications"] = notifications != nullptr && IsChecked(*notifications);
    out["privacyUrl"] = privacyUrl;
}

}  // namespace game
