/*
 * Keeps the two mute switches in the stored preferences and carries them over to the audio
 * manager. A change is stored first, so it lasts even when no manager is live to act on it.
 */
#include "game/sound/sound_settings.h"

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/sound/audio_manager.h"

namespace game {

namespace {

bool Muted(engine::Engine& engine, std::string_view key) {
    const auto value = engine.GetSystem<engine::StorageSystem>().Prefs().GetFloat(key);
    // An absent key reads as not muted, and any value other than 0 as muted.
    return value.has_value() && *value != 0.0f;
}

void Store(engine::Engine& engine, std::string_view key, bool muted) {
    engine.GetSystem<engine::StorageSystem>().Prefs().SetFloat(key, muted ? 1.0f : 0.0f);
}

}  // namespace

bool SoundSettings::MusicMuted(engine::Engine& engine) {
    return Muted(engine, kMusicMutedKey);
}

bool SoundSettings::SoundsMuted(engine::Engine& engine) {
    return Muted(engine, kSoundMutedKey);
}

void SoundSettings::SetMusicMuted(engine::Engine& engine, bool muted) {
    Store(engine, kMusicMutedKey, muted);
    if (AudioManager* manager = AudioManager::Instance(engine)) {
        muted ? manager->DisableMusics() : manager->EnableMusics();
    }
}

void SoundSettings::SetSoundsMuted(engine::Engine& engine, bool muted) {
    Store(engine, kSoundMutedKey, muted);
    if (AudioManager* manager = AudioManager::Instance(engine)) {
        muted ? manager->DisableSounds() : manager->EnableSounds();
    }
}

// Only mutes and does not restore, which suits a manager whose sources were just made at their
// authored volumes.
void SoundSettings::Apply(AudioManager& manager) {
    engine::Engine& engine = manager.GetEngine();
    if (MusicMuted(engine)) {
        manager.DisableMusics();
    }
    if (SoundsMuted(engine)) {
        manager.DisableSounds();
    }
}

}  // namespace game
