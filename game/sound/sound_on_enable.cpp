/*
 * Plays a sound when its object is shown, comparing frame numbers to skip the creation frame: made
 * on frame 10, it can first sound on frame 11.
 */
#include "game/sound/sound_on_enable.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/sound/audio_manager.h"

namespace game {

void SoundOnEnable::Awake() {
    madeOnFrame_ = GetTime().frameCount;
}

void SoundOnEnable::OnEnable() {
    if (GetTime().frameCount <= madeOnFrame_) {
        return;
    }
    if (AudioManager* manager = AudioManager::Instance(GetEngine())) {
        manager->Play(soundTag);
    }
}

void SoundOnEnable::Describe(nlohmann::json& out) const {
    out["soundTag"] = soundTag;
}

}  // namespace game
