/*
 * Ties one component to at most one mixer voice, with voice_ at 0 while it has none. Play starts
 * the voice, the audio system's Sync sends changed settings and reads the position back each
 * frame, and Stop or the natural end of the sound clears the id. Awake registers the source with
 * the system and OnDestroy takes it out again.
 */
#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSource::SetClip(std::string_view name) {
    // Changes the field only; a voice already playing keeps its old clip until Play starts a new
    // one.
    clip = GetEngine().GetSystem<AudioLibrary>().Find(name);
    warnedNoClip_ = false;
}

// A sound may have ended since the last Sync while voice_ still holds its id, so the mixer is
// asked.
bool AudioSource::IsVoiceActive() const {
    if (voice_ == 0) {
        return false;
    }
    auto* audio = GetEngine().FindSystem<AudioSystem>();
    return audio != nullptr && audio->Mixer().IsVoiceActive(voice_);
}

bool AudioSource::IsPlaying() const {
    return !paused_ && IsVoiceActive();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        GetLog().Warning("AudioSource on " + GetGameObject().Name() +
                         " cannot play while inactive or disabled");
        return;
    }
    AudioMixer& mixer = GetEngine().GetSystem<AudioSystem>().Mixer();
    // Comes before the clip check, so a paused voice resumes even if the clip field has changed
    // meanwhile.
    if (paused_ && IsVoiceActive()) {
        UnPause();
        return;
    }
    if (clip == nullptr) {
        if (!warnedNoClip_) {
            warnedNoClip_ = true;
            GetLog().Warning("AudioSource on " + GetGameObject().Name() + " has no clip to play");
        }
        return;
    }
    if (voice_ != 0) {
        mixer.StopVoice(voice_);
    }
    // Sounds are made the first time a real device is to play them; the silent mixer needs
    // only their length.
    if (GetEngine().GetPlatform().Mixer() != nullptr) {
        clip->Prepare();
    }
    // Records what the voice starts with, so the next Sync sends only later changes.
    pushed_ = Settings();
    voice_ = mixer.StartVoice(clip, pushed_, 0.0);
    paused_ = false;
    time = 0.0f;
    if (voice_ == 0) {
        GetLog().Warning("AudioSource on " + GetGameObject().Name() + ": no free voice");
    }
}

void AudioSource::Pause() {
    if (paused_ || !IsVoiceActive()) {
        return;
    }
    paused_ = true;
    GetEngine().GetSystem<AudioSystem>().Mixer().PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_ || !IsVoiceActive()) {
        return;
    }
    paused_ = false;
    GetEngine().GetSystem<AudioSystem>().Mixer().PauseVoice(voice_, false);
}

// The id is forgotten even when the audio system cannot be found, so the source never keeps a
// stale one.
void AudioSource::Stop() {
    if (voice_ != 0) {
        if (auto* audio = GetEngine().FindSystem<AudioSystem>()) {
            audio->Mixer().StopVoice(voice_);
        }
    }
    ForgetVoice();
}

void AudioSource::ForgetVoice() {
    voice_ = 0;
    paused_ = false;
    time = 0.0f;
}

void AudioSource::Sync(AudioMixer& mixer) {
    if (voice_ == 0) {
        return;
    }
    if (!mixer.IsVoiceActive(voice_)) {
        ForgetVoice();
        return;
    }
    // Compared with the last values sent: lowering volume from 1 to 0.5 makes one SetVolume call,
    // not one per frame.
    if (volume != pushed_.volume) {
        mixer.SetVolume(voice_, volume);
    }
    if (pitch != pushed_.pitch) {
        mixer.SetPitch(voice_, pitch);
    }
    if (loop != pushed_.loop) {
        mixer.SetLoop(voice_, loop);
    }
    pushed_ = Settings();
    time = static_cast<float>(mixer.VoicePosition(voice_));
}

void AudioSource::Awake() {
    GetEngine().GetSystem<AudioSystem>().Add(this);
}

// Runs on every enable, not just the first; since OnDisable stops the voice, enabling again plays
// from the start.
void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// The system holds a raw pointer to this source, which must be gone before the source is.
void AudioSource::OnDestroy() {
    Stop();
    if (auto* audio = GetEngine().FindSystem<AudioSystem>()) {
        audio->Remove(this);
    }
}

void AudioSource::Describe(nlohmann::json& out) const {
    out["clip"] = clip != nullptr ? clip->Name() : std::string();
    out["volume"] = volume;
    out["pitch"] = pitch;
    out["loop"] = loop;
    out["playOnAwake"] = playOnAwake;
    out["playing"] = IsPlaying();
    out["paused"] = IsPaused();
    out["time"] = time;
}

}  // namespace engine
