/*
 * Switches the audio manager to this scene's track, pausing the others first; without a manager it
 * does nothing, and an unknown tag leaves all tracks paused with a warning.
 */
#include "game/sound/scene_music.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/sound/audio_manager.h"

namespace game {

void SceneMusic::Start() {
    AudioManager* manager = AudioManager::Instance(GetEngine());
    if (manager == nullptr) {
        return;
    }
    manager->PauseMusicsExcept(musicTag);
    manager->Play(musicTag);
}

void SceneMusic::Describe(nlohmann::json& out) const {
    out["musicTag"] = musicTag;
}

}  // namespace game
