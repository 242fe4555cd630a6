/*
 * Registers one audio manager per engine and plays its sounds by tag. Set-up gives each effect and
 * track its own source, then builds one combined list, effects first, which the tag searches walk.
 * The two original arrays serve whatever concerns a whole group, such as muting or pausing music.
 * Both sides refer to the same sources, so a change made through one is heard through the other.
 */
#include "game/sound/audio_manager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/sound/sound_settings.h"

namespace game {

AudioManager* AudioManager::Instance(engine::Engine& engine) {
    return engine.Instances().Get<AudioManager>();
}

void AudioManager::Awake() {
    engine::Engine& engine = GetEngine();
    if (AudioManager* first = Instance(engine); first != nullptr && first != this) {
        // A duplicate leaves before it sets `isInstance_` or makes any source, so its `OnDestroy`
        // does not clear the first manager's registration.
        engine.Destroy(&GetGameObject());
        return;
    }
    isInstance_ = true;
    engine.Instances().Set<AudioManager>(this);
    // Registered under the engine's interface as well, so feedback effects can play sounds by tag
    // without knowing this class.
    engine.Instances().Set<engine::FeedbackSoundPlayer>(this);
    engine.DontDestroyOnLoad(&GetGameObject());
    // Has to come before the stored switches are applied, since muting works on the sources made
    // here.
    SetupSounds();
    // The player's mute switches outlive the application.
    SoundSettings::Apply(*this);
}

void AudioManager::OnDestroy() {
    if (isInstance_) {
        GetEngine().Instances().Clear<AudioManager>(this);
        GetEngine().Instances().Clear<engine::FeedbackSoundPlayer>(this);
    }
}

void AudioManager::SetupSounds() {
    allSounds.clear();
    allSounds.reserve(sounds.size() + musics.size());
    for (std::vector<Sound>* group : {&sounds, &musics}) {
        for (Sound& s : *group) {
            auto* source = GetGameObject().AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            source->clip = s.clip;
            source->volume = s.volume;
            source->pitch = s.pitch;
            source->loop = s.loop;
            // Set before the copy below, so that the entry in `allSounds` refers to the source
            // too.
            s.source = source;
            allSounds.push_back(s);
        }
    }
    // Runs parallel to `allSounds`: one counter per entry, at the same index.
    playCounts_.assign(allSounds.size(), 0);
}

// The first match wins, so an effect hides a music track with the same tag.
int AudioManager::Find(std::string_view soundTag) const {
    for (size_t i = 0; i < allSounds.size(); ++i) {
        if (allSounds[i].tag == soundTag) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AudioManager::PlayCount(std::string_view soundTag) const {
    const int i = Find(soundTag);
    return i >= 0 ? playCounts_[static_cast<size_t>(i)] : 0;
}

void AudioManager::WarnMissing(std::string_view soundTag) {
    GetLog().Warning("the sound " + std::string(soundTag) + " doesnot exist!");
}

void AudioManager::Play(std::string_view soundTag) {
    const int i = Find(soundTag);
    if (i < 0) {
        WarnMissing(soundTag);
        return;
    }
    // Counts the request, even if the source is gone and nothing is heard.
    ++playCounts_[static_cast<size_t>(i)];
    if (engine::AudioSource* source = allSounds[static_cast<size_t>(i)].source.Get()) {
        source->Play();
    }
}

void AudioManager::Pause(std::string_view soundTag) {
    const int i = Find(soundTag);
    if (i < 0) {
        WarnMissing(soundTag);
        return;
    }
    if (engine::AudioSource* source = allSounds[static_cast<size_t>(i)].source.Get()) {
        source->Pause();
    }
}

float AudioManager::GetSoundLength(std::string_view soundTag) {
    const int i = Find(soundTag);
    if (i < 0) {
        WarnMissing(soundTag);
        return 0.0f;
    }
    const Sound& s = allSounds[static_cast<size_t>(i)];
    return s.clip != nullptr ? s.clip->Length() : 0.0f;
}

void AudioManager::SetVolumes(std::vector<Sound>& group, bool enabled) {
    for (Sound& s : group) {
        if (engine::AudioSource* source = s.source.Get()) {
            // `s.volume` keeps the authored level and is not touched by muting, so enabling can
            // restore it: a sound set to 0.6 goes to 0 and back to 0.6.
            source->volume = enabled ? s.volume : 0.0f;
        }
    }
}

void AudioManager::EnableSounds() {
    SetVolumes(sounds, true);
}

void AudioManager::DisableSounds() {
    SetVolumes(sounds, false);
}

void AudioManager::EnableMusics() {
    SetVolumes(musics, true);
}

void AudioManager::DisableMusics() {
    SetVolumes(musics, false);
}

bool AudioManager::IsMusic(std::string_view soundTag) const {
    const int i = Find(soundTag);
    // Tracks follow the effects in the list: with 4 effects, index 4 and up is music. The size is
    // cast to int so that -1 for an unknown tag compares as negative and gives false.
    return i >= static_cast<int>(sounds.size());
}

// A tag that matches no track pauses them all.
void AudioManager::PauseMusicsExcept(std::string_view soundTag) {
    for (Sound& m : musics) {
        if (m.tag == soundTag) {
            continue;
        }
        if (engine::AudioSource* source = m.source.Get()) {
            source->Pause();
        }
    }
}

void AudioManager::Describe(nlohmann::json& out) const {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < allSounds.size(); ++i) {
        const Sound& s = allSounds[i];
        const engine::AudioSource* source = s.source.Get();
        list.push_back({{"tag", s.tag},
                        {"clip", s.clip != nullptr ? s.clip->Name() : std::string()},
                        {"volume", s.volume},
                        {"pitch", s.pitch},
                        {"loop", s.loop},
                        {"sourceVolume", source != nullptr ? source->volume : 0.0f},
                        {"playing", source != nullptr && source->IsPlaying()},
                        {"plays", playCounts_[i]}});
    }
    out["sounds"] = sounds.size();
    out["musics"] = musics.size();
    out["allSounds"] = std::move(list);
}

}  // namespace game
