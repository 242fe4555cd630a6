/*
 * Answers one named message by playing a sound. The manager and the tag are looked up when the
 * message arrives, not when the handler is added.
 */
#include "game/sound/sound_on_message.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/sound/audio_manager.h"

namespace game {

void SoundOnMessage::Awake() {
    AnswerMessage(message, [this] {
        if (AudioManager* manager = AudioManager::Instance(GetEngine())) {
            manager->Play(soundTag);
        }
    });
}

void SoundOnMessage::Describe(nlohmann::json& out) const {
    out["message"] = message;
    out["soundTag"] = soundTag;
}

}  // namespace game
