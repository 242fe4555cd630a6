/*
 * Ties a sound to the clicks of the button beside it, from creation until destruction. The manager
 * is looked up at each click, so it may appear later than this component.
 */
#include "game/sound/sound_on_click.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/sound/audio_manager.h"

namespace game {

void SoundOnClick::Awake() {
    engine::Button* button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        GetLog().Warning("SoundOnClick on " + GetGameObject().Name() + " has no button");
        return;
    }
    button_ = button;
    token_ = button->onClick.Add([this] {
        if (AudioManager* manager = AudioManager::Instance(GetEngine())) {
            manager->Play(soundTag);
        }
    });
}

void SoundOnClick::OnDestroy() {
    if (engine::Button* button = button_.Get()) {
        // The handler captures `this`, so it must not outlive the component.
        button->onClick.Remove(token_);
    }
}

void SoundOnClick::Describe(nlohmann::json& out) const {
    out["soundTag"] = soundTag;
}

}  // namespace game
